// The player's profile: first-run values, the reload at each title build, the prop offers.
// Keys of the store carry the names of the variables in AllState.h; star counts are kept under
// "GuanQia_<n>_Level" and the story flags under "ALL_Speak_IsTrue_<0..3>", read by their users.
#pragma once

// Writes the first-run profile into the variables and the store.
void UserXml_Save();
// Reads the profile from the store into the variables.
void UserXml_Load();
// Fills ALL_GuanQia_Prop_Init with the props offered before each level.
void All_QuanJu_GuanQia_Prop_Init();
// The profile step of building the title: sets up a first run or reloads the profile, then
// fills the prop offers. A store that holds a profile but lost its "ALL_First" key is
// reloaded, never reset. Returns true when this was a first run.
bool UserXml_Title_Init();
