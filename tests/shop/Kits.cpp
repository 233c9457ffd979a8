// The map and level harnesses of the meta and fight tests, shared rather than copied.
#include "../fight/FightKit.cpp"
#include "../meta/MetaKit.cpp"
