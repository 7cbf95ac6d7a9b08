// Stored names of shapes and strips: the two name forms, the later of two equal file names,
// names that resolve to nothing, and previews of shapes outside the lists.
#include "PenShapesFixture.h"

#include "ui/options/PenNames.h"

namespace {

using P = GeneralPen;

// Follows stored names to shapes, strips and previews and back, over the small lists that
// MakeLists builds. The counted shapes show which one was switched on or off, and the fixed
// preview numbers show which entry a name found.
class PenNames : public PenShapesFixture {};

TEST_F(PenNames, ShapesAreNamedByPatternFileOrByIndex) {
    MakeLists();
    _str name;
    GetShapeName(P::RadialShapes[2], name, true);
    EXPECT_STREQ(name.GetText(), "b.psd");
    GetShapeName(P::RadialShapes[0], name, true);
    EXPECT_STREQ(name.GetText(), "#0");
    // The name still holds "#0" from the call before, so the empty result shows that it is cleared
    // and not left as it was.
    GetShapeName(P::RadialShapes[0], name, false);
    EXPECT_STREQ(name.GetText(), "");
    GetShapeName(P::Strips[0], name, false);  // strips have no index form
    EXPECT_STREQ(name.GetText(), "");
    CountedRadial outside(1);
    GetShapeName(&outside, name, true);
    EXPECT_STREQ(name.GetText(), "");
    GetShapeName(nullptr, name, true);
    EXPECT_STREQ(name.GetText(), "");
}

TEST_F(PenNames, ActivatingAShapeTakesTheLaterOfEqualNamesAndIgnoresWhatResolvesToNothing) {
    MakeLists();
    ActivatePen("a.psd", false);
    EXPECT_EQ(P::CurrentShape, 3);
    // Shape 0 is a CountedRadial, so the type has to be given: the default CountedPattern cast
    // would yield null.
    EXPECT_EQ(Shape<CountedRadial>(0)->Deactivations, 1);
    EXPECT_EQ(Shape(3)->Activations, 1);
    // None of these moves the current shape or joins the set: "#4" is one past the last of the
    // four shapes, and "a.psd" finds shape 3, which is already current.
    for (const char* nothing : {"#4", "#-1", "missing.psd", "", "a.psd"}) {
        ActivatePen(nothing, true);
        EXPECT_EQ(P::CurrentShape, 3) << nothing;
    }
    EXPECT_EQ(P::SelectedShapes.NValues, 0);
    EXPECT_EQ(Shape(3)->Activations, 1);
    ActivatePen(" #2", false);  // a "#" name must start with "#"
    EXPECT_EQ(P::CurrentShape, 3);
    ActivatePen("#2", true);
    EXPECT_EQ(P::CurrentShape, 2);
    EXPECT_EQ(Shape(3)->Deactivations, 0);  // the set keeps the previous shape active
    ASSERT_EQ(P::SelectedShapes.NValues, 1);
    EXPECT_EQ(P::SelectedShapes[0], 2);

    // With no current shape pointer the call changes nothing, so the index stays at 2 although
    // "#0" is a valid name.
    P::CurrentShapePtr = nullptr;
    ActivatePen("#0", false);
    EXPECT_EQ(P::CurrentShape, 2);
}

TEST_F(PenNames, StripsFallBackToTheDefaultStripAndAreActivatedAgain) {
    MakeLists();
    ActivateStrip("s2.psd");
    EXPECT_EQ(P::CurrentStrip, 2);
    EXPECT_EQ(Strip<CountedRadial>(0)->Deactivations, 1);
    ActivateStrip("s2.psd");
    EXPECT_EQ(P::CurrentStrip, 2);
    // Choosing the current strip again switches it off and on once more, which gives two
    // activations and one deactivation.
    EXPECT_EQ(Strip(2)->Activations, 2);
    EXPECT_EQ(Strip(2)->Deactivations, 1);
    // Strips have no index form for activation either: "#1" goes to the default strip 0, not to
    // strip 1.
    ActivateStrip("#1");
    EXPECT_EQ(P::CurrentStrip, 0);
    // Moves off strip 0 first, so that the empty name has a change to make.
    ActivateStrip("s1.psd");
    ActivateStrip("");
    EXPECT_EQ(P::CurrentStrip, 0);
    EXPECT_EQ(P::CurrentStripPtr, P::Strips[0]);
}

TEST_F(PenNames, PreviewsComeFromTheListsOrFromThePatternFile) {
    MakeLists();
    struct Case {
        const char* Name;
        int Pen, Strip;
    };
    // The numbers are those of MakeLists, 100 plus the shape index and 200 plus the strip index.
    // "a.psd" gives 103 because the later of the two equal names wins, and "#1" gives a pen
    // preview but no strip preview.
    const Case cases[] = {{"a.psd", 103, -1}, {"#2", 102, -1}, {"#4", -1, -1},      {"", -1, -1},
                          {"s1.psd", -1, 201}, {"#1", 101, -1}, {"nowhere.psd", -1, -1}};
    for (const Case& c : cases) {
        EXPECT_EQ(GetPenPreview(c.Name), c.Pen) << c.Name;
        EXPECT_EQ(GetStripPreview(c.Name), c.Strip) << c.Name;
    }
}

} // namespace
