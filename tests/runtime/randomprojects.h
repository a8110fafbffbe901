// Small random projects for the wearer tests: one to three pieces whose style trees reach three deep
// (chains of only children among them), points of several kinds, logic steps whose results place names
// that points read, outlines, DIST measurements, exclusion rules over earlier pieces and a measurement
// table.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace lw {
class StyleTree;
}

namespace lwtest {

// Shapes beyond the plain ones; left out unless asked for.
struct RandomShapes {
    // DIST measurements taken to a name only a step's result places.
    bool measuresOverPlacedNames = false;
    // Code testing @Style[..] of a style with choices below it.
    bool styleTestsOfParents = false;
    // Such code in forms other than "@Piece[P].Value == @Style[S]": a difference, an ordering test.
    bool styleValuesOtherwise = false;
    // A style below another moves an inherited point, which no longer follows its parent's.
    bool childrenRedefine = false;
    // The test also draws the later windows with the Style Manager on a style no wearer chooses.
    bool parentSelections = false;
    // A style that asks a measurement the table lists.
    bool askedTableMeasures = false;
    // Exclusion rules more often, and on the choices below a style as well as on a root's children.
    bool moreRules = false;
    // Steps whose results write a measurement name (MATH over the project's measurements) that a later
    // point of the style, or of a style below it, is offset by.
    bool resultsWriteMeasures = false;
};

// A project of the seed as the text of a project file, and what it holds in a few words.
struct RandomProject {
    std::string text;
    std::string summary;
};

RandomProject MakeRandomProject(uint32_t seed, const RandomShapes& shapes);

// The seeds of a run: `count` of them from `first` (LW_RANDOM_COUNT changes the count), or the one
// LW_RANDOM_SEED names. A sanitizer build, some twenty times slower, takes the first fifth of them.
std::vector<uint32_t> RandomSeeds(uint32_t first, uint32_t count);
// Where the seed's project is written: in the folder given, or in the one LW_RANDOM_KEEP names.
std::string RandomProjectPath(const std::string& folder, uint32_t seed);

// A window drawn with a style no wearer chooses: the Style Manager on style number `style` of the piece
// `piece` (not the last), which no wearer chooses and which lies above that piece's choice of wearer
// `wearer`; the other pieces on that wearer's choices.
struct UnchosenWindow {
    size_t wearer;
    size_t piece;
    int style;
    lw::StyleTree* above;
};
// Every such window of the open project for the wearers' choices (each wearer's style number per piece).
std::vector<UnchosenWindow> WindowsNoWearerChooses(const std::vector<std::vector<int>>& choices);
// The wearers who make the window's wearer's choices in the pieces up to `drawn` (the piece whose style
// the window draws) but in the window's piece one below its style: the pieces after `drawn` do not reach
// its drawing, so a wearer who chooses otherwise there gets what the others get.
std::vector<size_t> WearersBelow(const std::vector<std::vector<int>>& choices, const UnchosenWindow& window,
                                 size_t drawn);

}  // namespace lwtest
