#pragma once
// The face-prefix scripts: each writes into `msg[line]` one page of codes
// that switches the box to a character's portrait, expression and voice and
// passes on at once to the spoken line in `msg[line + 1]`.
namespace korvanith {

void scr_zarface(double line, double expression);    // Zared
void scr_zirface(double line, double expression);    // Ziriru
void scr_ridface(double line, double expression);    // Riduvo
void scr_zovface(double line, double expression);    // Zovi
void scr_dorface(double line, double expression);    // Dorodo
void scr_zozface(double line, double expression);    // Zozuza
void scr_dadface(double line, double expression);    // Dadodi
void scr_kingface(double line, double expression);   // the King
void scr_durface(double line, double expression);  // Durer
// No portrait, the narrator's voice.
void scr_noface(double line);

}  // namespace korvanith
