#pragma once
// Calling a contact from the light-world phone (through scr_litemuseb):
// contact 201 answers by where Dava is and how far the story has come;
// contact 202's call is a message of the message database with a choice.
namespace korvanith {

void callContact(double number);

}  // namespace korvanith
