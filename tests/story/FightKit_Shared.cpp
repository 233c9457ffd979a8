// The level fixture is shared with the fight tests rather than copied.
#include "../fight/FightKit.cpp"
