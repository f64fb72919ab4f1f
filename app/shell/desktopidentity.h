#pragma once

// Names the program to the desktop: the application and organisation names,
// and the application id that docks and window lists match to the menu
// entry of the same name, and the icon every window shows. Set before the
// first window is made.
void SetDesktopIdentity();

inline constexpr const char* kApplicationId = "com.halvane.Bodelog";
