#pragma once
// The layout helpers every table view shares: reference units of the 1620 x 2880 portrait read
// back for the running screen, the phone or tablet value of a pair, the window width, and what
// the views read of the player's settings and play of the sounds, kept in one place.
namespace tablelayout {

// v reference units in design units of the running screen.
float R(float v);
// R of the phone or the tablet value.
float pick(float phone, float tablet);
float winWidth();
float winHeight();

bool isLeftHand();
int languageSetting();
void playDealEffect();
void playTurnEffect();

} // namespace tablelayout
