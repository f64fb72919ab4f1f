/*
 * Tests how InstallPlaces::For turns a home, a data home, a config home, a desktop folder and a
 * flag for installing as root into the folders that an installation writes. As root every place is
 * shared by the whole machine and none of them lies below the home; as a user every place is below
 * the home and no package database is used. PlaceSources::FromEnvironment is checked for where it
 * finds the desktop folder: the environment first, then the user-dirs file or the home's Desktop
 * folder.
 */
#include "installpack/installplaces.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "support/tempfolder.h"

namespace {

namespace fs = std::filesystem;
using installpack::InstallPlaces;
using installpack::PlaceSources;

// As root, even though the home given is /root, everything goes to places shared by the whole
// machine.
TEST(InstallPlacesTest, RootInstallsForTheWholeMachine) {
    const InstallPlaces places =
        InstallPlaces::For({"/root", "/root/.local/share", "/root/.config", "/root/Desktop", true});
    EXPECT_EQ(places.programFiles, "/opt");
    EXPECT_EQ(places.engineFolder, "/opt/Common Files/Database Engine");
    EXPECT_EQ(places.applications, "/usr/share/applications");
    EXPECT_EQ(places.desktopDirectories, "/usr/share/desktop-directories");
    EXPECT_EQ(places.menusMerged, "/etc/xdg/menus/applications-merged");
    EXPECT_EQ(places.icons, "/usr/share/icons/hicolor");
    EXPECT_EQ(places.packageDatabase, "/var/lib/dpkg");
    EXPECT_TRUE(places.records.systemScope);
    // Records for the local machine are written to one file for the whole machine, below /var/lib.
    EXPECT_EQ(places.records.FileToWrite(registry::RootKey::LocalMachine),
              "/var/lib/registry/machine.reg");
    // Nothing below the installing user's home: no desktop shortcut at all.
    EXPECT_TRUE(places.desktop.empty());
    // No place that is written, the records file included, may be below /root, where other users
    // could not reach it.
    for (const fs::path& place : {places.programFiles, places.engineFolder, places.applications,
                                  places.desktopDirectories, places.menusMerged, places.icons,
                                  places.records.FileToWrite(registry::RootKey::LocalMachine)}) {
        EXPECT_FALSE(place.string().starts_with("/root")) << place;
    }
}

// As a user, programs go below .local/opt in the home, and menus, icons and records below the
// given data and config homes.
TEST(InstallPlacesTest, UserInstallsBelowTheHome) {
    const InstallPlaces places =
        InstallPlaces::For({"/home/u", "/home/u/data", "/home/u/conf", "/home/u/Desk", false});
    EXPECT_EQ(places.programFiles, "/home/u/.local/opt");
    EXPECT_EQ(places.engineFolder, "/home/u/.local/opt/Common Files/Database Engine");
    EXPECT_EQ(places.applications, "/home/u/data/applications");
    EXPECT_EQ(places.desktopDirectories, "/home/u/data/desktop-directories");
    EXPECT_EQ(places.menusMerged, "/home/u/conf/menus/applications-merged");
    EXPECT_EQ(places.icons, "/home/u/data/icons/hicolor");
    EXPECT_EQ(places.desktop, "/home/u/Desk");
    EXPECT_TRUE(places.packageDatabase.empty()) << "no package writes below a home";
    EXPECT_EQ(places.records.FileToWrite(registry::RootKey::LocalMachine),
              "/home/u/data/registry/machine.reg");
}

// Runs with a temporary home, so the data and config homes, and the user-dirs file below them,
// belong to the test.
class PlaceSourcesTest : public TempHomeTest {};

// The variable is removed again before the checks, so a failed check cannot leave it set for later
// tests.
TEST_F(PlaceSourcesTest, DesktopComesFromTheEnvironmentFirst) {
    ::setenv("XDG_DESKTOP_DIR", (home() / "Schreibtisch").c_str(), 1);
    const PlaceSources sources = PlaceSources::FromEnvironment();
    ::unsetenv("XDG_DESKTOP_DIR");
    EXPECT_EQ(sources.desktop, home() / "Schreibtisch");
    EXPECT_EQ(sources.dataHome, dataHome());
    EXPECT_EQ(sources.configHome, configHome());
}

TEST_F(PlaceSourcesTest, DesktopFallsBackToTheUserDirsFileOrHomeDesktop) {
    ::unsetenv("XDG_DESKTOP_DIR");
    // xdg-user-dir reads the user-dirs file of this temporary home.
    WriteTextFile(configHome() / "user-dirs.dirs", "XDG_DESKTOP_DIR=\"$HOME/Bureau\"\n");
    const fs::path desktop = PlaceSources::FromEnvironment().desktop;
    // Either result passes, since the folder depends on which of the two fallbacks this machine
    // takes.
    EXPECT_TRUE(desktop == home() / "Bureau" || desktop == home() / "Desktop") << desktop;
}

}  // namespace
