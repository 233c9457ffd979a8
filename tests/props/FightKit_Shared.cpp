// The level harness of the fight tests, shared with this program.
#include "../fight/FightKit.cpp"
