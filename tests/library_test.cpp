// Binding outside libraries by name (host/library.h), as the generated modules use it, against
// our GaugeSound stand-in that the host has loaded from its gauges folder.
#include "host/library.h"

#include <gtest/gtest.h>

#include <cstring>

#include "generated_panel.h"
#include "host/gauge_sound.h"
#include "sim/standins/controls.h"

namespace {

// Gives these tests their suite name; the host, references() and use_standins() come from the
// base. Inside a test, host-> is the fixture's member while host:: is the namespace, since a name
// before :: is looked up among namespaces and types only.
class LibraryByName : public test::GeneratedPanel {};

TEST_F(LibraryByName, FindsTheLibraryTheHostLoadedByItsBareName) {
    ASSERT_NE(host->standin("GaugeSound"), nullptr);
    host::LibraryHandle looked_up = host::loaded_library(gauge_sound::kLibrary);
    ASSERT_NE(looked_up, nullptr);
    EXPECT_EQ(references(), 0) << "a lookup takes no reference";

    // Loading by name counts one reference, where the lookup above counted none, so each
    // successful load here is paired with a free_library.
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

    // Here the library is present and lacks one entry point, so a null entry must not be taken to
    // mean that the library is missing.
    use_standins("without_TerminateSounds");
    host::LibraryHandle library = host::loaded_library(gauge_sound::kLibrary);
    ASSERT_NE(library, nullptr);
    EXPECT_EQ(host::library_entry(library, gauge_sound::kTerminateSounds), nullptr);
    EXPECT_NE(host::library_entry(library, gauge_sound::kPlaySound), nullptr);

    // The host that held the library goes with this call, so the handle obtained above is not used
    // again.
    use_standins("none");
    EXPECT_EQ(host::loaded_library(gauge_sound::kLibrary), nullptr)
        << "the gauges folder's GaugeSound left with the host that loaded it";
    EXPECT_EQ(host::load_library(gauge_sound::kLibrary), nullptr);
}

// A name is matched by its text: one buffer asked again with another name in it finds the other
// entry point, and the other library.
TEST_F(LibraryByName, ANameIsMatchedByItsTextNotByWhereItIsKept) {
    host::LibraryHandle library = host::load_library(gauge_sound::kLibrary);
    ASSERT_NE(library, nullptr);
    // Must hold the longest name copied in, with its terminating zero: strcpy does not check the
    // length.
    char name[32];
    std::strcpy(name, gauge_sound::kPlaySound);
    void* play = host::library_entry(library, name);
    EXPECT_EQ(play, host->standin_control("GaugeSound", gauge_sound::kPlaySound));
    std::strcpy(name, gauge_sound::kStopSound);
    EXPECT_EQ(host::library_entry(library, name),
              host->standin_control("GaugeSound", gauge_sound::kStopSound));
    // Going back to the first name shows that the second answer did not replace the first for this
    // buffer's address.
    std::strcpy(name, gauge_sound::kPlaySound);
    EXPECT_EQ(host::library_entry(library, name), play);

    std::strcpy(name, gauge_sound::kLibrary);
    EXPECT_EQ(host::loaded_library(name), library);
    // A miss between two hits: neither the handle found before nor the null found now may stick to
    // the buffer.
    std::strcpy(name, "NoSuchLibrary");
    EXPECT_EQ(host::loaded_library(name), nullptr);
    std::strcpy(name, gauge_sound::kLibrary);
    EXPECT_EQ(host::loaded_library(name), library);
    host::free_library(library);
}

// The answers a stand-in's controls give are kept between lookups, and a change of them is seen
// at the very next lookup: in the entry points of a library held, and in whether it is there at
// all once nobody holds it; the same in the answers a call site keeps.
TEST_F(LibraryByName, AControlChangeIsSeenAtTheNextLookup) {
    auto set_mode = reinterpret_cast<StandinSetModeFn>(
        host->standin_control("GaugeSound", "standin_set_mode"));
    ASSERT_NE(set_mode, nullptr);
    host::LibraryHandle held = host::load_library(gauge_sound::kLibrary);
    ASSERT_NE(held, nullptr);
    // Play and stop say which entry points must be found after the step. The second and third
    // steps swap the one left out, so an old address and an old null would both show. Missing
    // takes nothing away while a reference is held, and the step after it can still hide an entry
    // point.
    struct Step {
        StandinMode mode;
        const char* without;
        bool play, stop;
    } steps[] = {
        {StandinPresent, nullptr, true, true},
        {StandinWithout, gauge_sound::kPlaySound, false, true},
        {StandinWithout, gauge_sound::kStopSound, true, false},
        {StandinPresent, nullptr, true, true},
        {StandinMissing, nullptr, true, true},  // still held, so still there
        {StandinWithout, gauge_sound::kPlaySound, false, true},
    };
    // One memory for each question, as separate call sites would have. They live across all the
    // steps, so each step starts with the answers of the one before.
    host::LookupMemory library_site{}, play_site{}, stop_site{};
    host::EntriesMemory both_site{};
    // The order sets the index of the answers: 0 is play and 1 is stop, in together[] as in
    // found_site.answers.
    static constexpr const char* both[] = {gauge_sound::kPlaySound, gauge_sound::kStopSound};
    host::LibraryEntriesQuestion found_site =
        host::library_entries_question(gauge_sound::kLibrary, both);
    for (const Step& step : steps) {
        SCOPED_TRACE(step.mode);
        ASSERT_EQ(set_mode(step.mode, step.without), 1);
        EXPECT_EQ(host::loaded_library(gauge_sound::kLibrary), held);
        // The first round asks with memories filled under the previous mode, the second with
        // nothing changed since, so both a fresh and a repeated answer are checked.
        for (int again = 0; again < 2; ++again) {
            EXPECT_EQ(host::loaded_library(gauge_sound::kLibrary, library_site), held);
            EXPECT_EQ(host::library_entry(held, gauge_sound::kPlaySound) != nullptr, step.play);
            EXPECT_EQ(host::library_entry(held, gauge_sound::kStopSound) != nullptr, step.stop);
            // The plain lookups were just checked against the step, so they serve as the measure
            // for the forms that keep their answers.
            EXPECT_EQ(host::library_entry(held, gauge_sound::kPlaySound, play_site),
                      host::library_entry(held, gauge_sound::kPlaySound));
            EXPECT_EQ(host::library_entry(held, gauge_sound::kStopSound, stop_site),
                      host::library_entry(held, gauge_sound::kStopSound));
            // Cleared in each round, so an address left from the last one cannot pass for an
            // answer. In the second step the pair must come out as null and the address of stop.
            void* together[2] = {};
            host::library_entries(held, both, 2, together, both_site);
            EXPECT_EQ(together[0], host::library_entry(held, gauge_sound::kPlaySound));
            EXPECT_EQ(together[1], host::library_entry(held, gauge_sound::kStopSound));
            EXPECT_EQ(host::loaded_library_entries(found_site), held);
            EXPECT_EQ(found_site.answers[0], together[0]);
            EXPECT_EQ(found_site.answers[1], together[1]);
        }
    }
    ASSERT_EQ(set_mode(StandinMissing, nullptr), 1);
    EXPECT_EQ(host::loaded_library(gauge_sound::kLibrary, library_site), held) << "still held";
    EXPECT_EQ(host::loaded_library_entries(found_site), held) << "still held";
    host::free_library(held);
    // Only the release lies between this question and the same one above. The mode has not
    // changed, so giving up the last reference must by itself make the kept answer invalid.
    EXPECT_EQ(host::loaded_library(gauge_sound::kLibrary, library_site), nullptr)
        << "a kept answer does not outlive the reference it was kept under";
    EXPECT_EQ(host::loaded_library_entries(found_site), nullptr)
        << "nor one kept for a library and its entry points together";
    EXPECT_EQ(host::loaded_library(gauge_sound::kLibrary), nullptr) << "missing, and nobody holds it";
    EXPECT_EQ(host::load_library(gauge_sound::kLibrary), nullptr);
    // The load that failed must not have counted a reference.
    EXPECT_EQ(references(), 0);
    // The control can still be called with no reference held, because the host keeps the library
    // loaded. The old handle serves below only as a value to compare with.
    ASSERT_EQ(set_mode(StandinPresent, nullptr), 1);
    EXPECT_EQ(host::loaded_library(gauge_sound::kLibrary), held) << "back, as the host still holds it";
}

}  // namespace
