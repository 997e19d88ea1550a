// Binding outside libraries by name (host/library.h), as the generated modules use it, against
// our GaugeSound stand-in that the host has loaded from its gauges folder.
#include "host/library.h"

#include <gtest/gtest.h>

#include "generated_panel.h"
#include "host/gauge_sound.h"

namespace {

class LibraryByName : public test::GeneratedPanel {};

TEST_F(LibraryByName, FindsTheLibraryTheHostLoadedByItsBareName) {
    ASSERT_NE(host->standin("GaugeSound"), nullptr);
    host::LibraryHandle looked_up = host::loaded_library(gauge_sound::kLibrary);
    ASSERT_NE(looked_up, nullptr);
    EXPECT_EQ(references(), 0) << "a lookup takes no reference";

    host::LibraryHandle loaded = host::load_library(gauge_sound::kLibrary);
    EXPECT_EQ(loaded, looked_up) << "the instance already loaded, not a second copy";
    EXPECT_EQ(references(), 1);
    EXPECT_EQ(host::library_entry(loaded, gauge_sound::kPlaySound),
              host->standin_control("GaugeSound", gauge_sound::kPlaySound));
    host::free_library(loaded);
    EXPECT_EQ(references(), 0);
    EXPECT_EQ(host::loaded_library(gauge_sound::kLibrary), looked_up) << "the host still holds it";
}

TEST_F(LibraryByName, MissingLibrariesAndEntryPointsAreNull) {
    EXPECT_EQ(host::loaded_library("NoSuchLibrary"), nullptr);
    EXPECT_EQ(host::load_library("NoSuchLibrary"), nullptr);
    EXPECT_EQ(host::library_entry(nullptr, gauge_sound::kPlaySound), nullptr);
    host::free_library(nullptr);  // nothing held, nothing released

    use_standins("without_TerminateSounds");
    host::LibraryHandle library = host::loaded_library(gauge_sound::kLibrary);
    ASSERT_NE(library, nullptr);
    EXPECT_EQ(host::library_entry(library, gauge_sound::kTerminateSounds), nullptr);
    EXPECT_NE(host::library_entry(library, gauge_sound::kPlaySound), nullptr);

    use_standins("none");
    EXPECT_EQ(host::loaded_library(gauge_sound::kLibrary), nullptr)
        << "the gauges folder's GaugeSound left with the host that loaded it";
    EXPECT_EQ(host::load_library(gauge_sound::kLibrary), nullptr);
}

}  // namespace
