#pragma once
// The face-prefix scripts: each writes into `msg[line]` one page of codes
// that switches the box to a character's portrait, expression and voice and
// passes on at once to the spoken line in `msg[line + 1]`.
namespace korvanith {

void scr_susface(double line, double expression);    // Zared
void scr_ralface(double line, double expression);    // Ziriru
void scr_noeface(double line, double expression);    // Riduvo
void scr_rudface(double line, double expression);    // Zovi
void scr_torface(double line, double expression);    // Dorodo
void scr_asgface(double line, double expression);    // Zozuza
void scr_lanface(double line, double expression);    // Dadodi
void scr_kingface(double line, double expression);   // the King
void scr_rurusface(double line, double expression);  // Durer
// No portrait, the narrator's voice.
void scr_noface(double line);

}  // namespace korvanith
