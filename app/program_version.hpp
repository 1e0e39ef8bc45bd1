#pragma once
// The program's version, the one --version prints and the menus show; the
// build writes it from the project's version (program_version.cpp.in).
namespace korvanith {

const char* programVersion();

}  // namespace korvanith
