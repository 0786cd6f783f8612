// The checks --validate runs on UI files: every fault names the file, the object, the
// component and the field; a sound file has none.
#include <gtest/gtest.h>

#include "UITestSupport.h"
#include "engine/ui/UIValidator.h"

using namespace engine;
using namespace uitest;

namespace {

/// Faults of `element` (with `children`) built, not woken, under a canvas.
std::vector<std::string> FaultsOf(UIRun& run, json element) {
    // The world lives only for this call, so objects of one case cannot turn up in the faults of
    // the next. The faults come back as strings and outlive it.
    World scratch;
    // The path given here is only a label for JSON made in memory, and it has to match the one
    // passed to Check below, because the test looks for it at the start of a fault.
    auto r = run.rt->loader().Build(
        scratch, json{{"objects", json::array({CanvasWith(json::array({element}))})}}, "ui/x.json",
        false);
    // This has to be an EXPECT: a fatal ASSERT returns without a value, which does not compile in
    // a function that returns a vector. After a failed build the check still runs, and the
    // loader's first error is in the output.
    EXPECT_TRUE(r.ok()) << (r.errors.empty() ? "" : r.errors.front());
    return UIValidator::Check(scratch, run.rt->resources(), "ui/x.json");
}

// The fields are taken by value, so writing the type does not touch the caller's object.
// Comp("Slider", {{"value", 3}}) gives an object with value 3 and type "Slider".
json Comp(const char* type, json fields = json::object()) {
    fields["type"] = type;
    return fields;
}

// The table pairs one broken element with the place and a piece of the wording its fault must
// have. Only fragments are compared, so a message can be reworded around them.
TEST(UIValidator, NamesEachFaultWithItsFileObjectAndField) {
    // A plain rect for the cases whose fault lies in another component beside it.
    const json rect = Rect({0.5f, 0.5f}, {100, 100});
    // The `where` text does double duty: it is searched for in the fault and also labels the case
    // when it fails.
    struct Case {
        json element;
        const char* where;  // component and field
        const char* what;
    };
    // The name "E" matters: under the canvas it gives the path 'Canvas/E' that the loop below
    // expects.
    auto el = [&](json comps, json children = json::array()) {
        return Element("E", std::move(comps), std::move(children));
    };
    // Here the position is written on the object itself and not in a component, so it is added
    // after the element is made. The fault is still expected under RectTransform, pointing to
    // anchoredPosition.
    json moved = el(json::array({rect}));
    moved["position"] = {10, 0};
    // Several values sit right at or just past a limit: a slider from 1 to 1 has no range, and a
    // polygon of 2 points is one short. In the ScrollRect cases, "c" names the child by its id,
    // while "Canvas/E" names the element itself, which cannot lie inside its own viewport.
    const Case cases[] = {
        {el(json::array(
             {Comp("RectTransform", {{"anchorMin", {0, 1.5}}, {"anchorMax", {1, 1.5}}})})),
         "component 'RectTransform' field 'anchorMin'", "anchors are fractions"},
        {el(json::array(
             {Comp("RectTransform", {{"anchorMin", {0.6, 0}}, {"anchorMax", {0.4, 1}}})})),
         "component 'RectTransform' field 'anchorMax'", "must not be below anchorMin"},
        {el(json::array({Comp("RectTransform", {{"pivot", {-0.5, 0}}})})),
         "component 'RectTransform' field 'pivot'", "a fraction"},
        {moved, "component 'RectTransform' field 'position'", "anchoredPosition"},
        {el(json::array({Comp("Canvas", {{"matchWidthOrHeight", 2}})})),
         "component 'Canvas' field 'matchWidthOrHeight'", "0 (width) .. 1 (height)"},
        {el(json::array({Comp("Canvas", {{"referenceResolution", {0, 1920}}})})),
         "component 'Canvas' field 'referenceResolution'", "above 0"},
        {el(json::array({rect, Comp("CanvasGroup", {{"alpha", 1.5}})})),
         "component 'CanvasGroup' field 'alpha'", "0..1"},
        {el(json::array({rect, Comp("Image"), Comp("Text")})), "component 'Image' field 'type'",
         "one graphic; 2 found"},
        {el(json::array(
             {rect, Comp("Image", {{"shape", "polygon"}, {"points", {{0, 0}, {1, 1}}}})})),
         "component 'Image' field 'points'", "at least 3 points, got 2"},
        {el(json::array(
             {rect, Comp("Image", {{"imageType", "sliced"}, {"border", {1, 1, 1, 1}}})})),
         "component 'Image' field 'imageType'", "needs a texture"},
        {el(json::array({rect, Comp("Image", {{"imageType", "sliced"},
                                              {"texture", "textures/frame16.png"},
                                              {"border", {4, 4, 4}}})})),
         "component 'Image' field 'border'", "got 3 numbers"},
        {el(json::array({rect, Comp("Image", {{"texture", "textures/none.png"}})})),
         "component 'Image' field 'texture'", "no file 'textures/none.png'"},
        {el(json::array({rect, Comp("ShapeImage", {{"prefab", "shapes/none"}})})),
         "component 'ShapeImage' field 'prefab'", "no prefab 'prefabs/shapes/none.json'"},
        {el(json::array({rect, Comp("Text", {{"fontSize", 0}})})),
         "component 'Text' field 'fontSize'", "above 0"},
        {el(json::array(
             {rect, Comp("Text", {{"autoSize", true}, {"minSize", 50}, {"maxSize", 40}})})),
         "component 'Text' fields 'minSize', 'maxSize'", "0 < minSize <= maxSize"},
        {el(json::array({rect, Comp("Button", {{"pressedScale", 0}})})),
         "component 'Button' field 'pressedScale'", "above 0"},
        {el(json::array({rect, Comp("Slider", {{"minValue", 1}, {"maxValue", 1}})})),
         "component 'Slider' field 'maxValue'", "above minValue"},
        {el(json::array({rect, Comp("Slider", {{"value", 3}})})),
         "component 'Slider' field 'value'", "outside minValue..maxValue"},
        {el(json::array({rect, Comp("Scrollbar", {{"size", 2}})})),
         "component 'Scrollbar' field 'size'", "0..1"},
        {el(json::array({rect, Comp("RectMask"), Comp("ScrollRect")})),
         "component 'ScrollRect' field 'content'", "not set"},
        {el(json::array({rect, Comp("ScrollRect", {{"content", "c"}})}),
            json::array({{{"name", "C"}, {"id", "c"}, {"components", json::array({rect})}}})),
         "component 'ScrollRect' field 'viewport'", "needs a RectMask"},
        {el(json::array({rect, Comp("RectMask"), Comp("ScrollRect", {{"content", "Canvas/E"}})})),
         "component 'ScrollRect' field 'content'", "inside the viewport"},
        {el(json::array({rect, Comp("RectMask"), Comp("ScrollRect", {{"vertical", false}})})),
         "component 'ScrollRect' field 'vertical'", "no axis"},
        {el(json::array({rect, Comp("GridLayoutGroup", {{"columns", 0}})})),
         "component 'GridLayoutGroup' field 'columns'", "at least 1"},
        {el(json::array({rect, Comp("GridLayoutGroup", {{"cellSize", {0, 10}}})})),
         "component 'GridLayoutGroup' field 'cellSize'", "above 0"},
    };
    // One run serves the whole table, since FaultsOf builds into a world of its own.
    UIRun run;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.where);
        const auto faults = FaultsOf(run, c.element);
        // One matching fault is enough, because an element may have more than one. The ScrollRect
        // with vertical off also has no content, which an earlier case shows to be a fault by
        // itself.
        bool found = false;
        // One and the same fault must hold all three parts; they may not be spread over several.
        // The object must come right at the start, and the closing quote in 'Canvas/E' keeps a
        // child's path, such as 'Canvas/E/C', from matching.
        for (const auto& f : faults)
            found = found ||
                    (f.find("ui/x.json: object 'Canvas/E'") == 0 &&
                     f.find(c.where) != std::string::npos && f.find(c.what) != std::string::npos);
        EXPECT_TRUE(found) << (faults.empty() ? "no faults" : faults.front());
    }
}

TEST(UIValidator, ASoundFileHasNoFaultsAndAMissingOneIsNamed) {
    UIRun run;
    // Comparing with an empty list, instead of asking empty(), makes a failure print the faults
    // that were found.
    EXPECT_EQ(UIValidator::CheckFile(run.rt->loader(), "ui/sample_panel.json"),
              std::vector<std::string>{});
    const auto missing = UIValidator::CheckFile(run.rt->loader(), "ui/none.json");
    // Fatal, because the next line reads the first entry.
    ASSERT_EQ(missing.size(), 1u);
    EXPECT_NE(missing[0].find("ui/none.json"), std::string::npos);
    // The loader's own errors come through unchanged.
    World scratch;
    // The unknown shape already fails the build, so the fault is read from the build result and
    // not from UIValidator.
    const auto bad = run.rt->loader().Build(
        scratch,
        json{{"objects",
              json::array({Element("E", json::array({Comp("Image", {{"shape", "star"}})}))})}},
        "ui/x.json", false);
    ASSERT_FALSE(bad.ok());
    EXPECT_NE(bad.errors[0].find("field 'shape'"), std::string::npos);
}

}  // namespace
