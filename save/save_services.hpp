#pragma once
// Hands the save system's routines to the lower layers that call them: the
// load curtain's load routine and the slot summaries' texts.
namespace korvanith {

void installSaveServices();

}  // namespace korvanith
