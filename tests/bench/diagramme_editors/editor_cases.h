#pragma once

// The nine diagram editors on large saved diagrams (150 elements, 200 links), for the editor
// benchmarks: each kind's document, the element a drag takes, and the way to open it.

#include "modules/diagramme/models/diagram_files.h"

#include <QPointF>

#include <nlohmann/json_fwd.hpp>
#include <span>

class AppHarness;

namespace editor_bench {

inline constexpr int kElements = 150;
inline constexpr int kLinks = 200;
// The seed of the links' ends, each drawn by boardBenchLinkEnds, as the bare board draws its
// links: at this seed it has the editors' links.
inline constexpr int kLinkSeed = 150;

struct EditorCase {
    const char *screen;
    const char *model;
    DiagramKind kind;
    nlohmann::ordered_json (*document)();
    // The dragged element and a point inside it off its ports, from its top-left corner.
    const char *element;
    QPointF grip;
    // The item that follows the pointer where it is not the element (a palette symbol's pill).
    const char *follower;
    // The model's list whose size shows the document is in, and that size.
    const char *list;
    int count;
    // Where the measured steps run when not from the element itself: the item the pointer is
    // first taken to, near its top middle (a palette symbol dragged onto the frame).
    const char *over = nullptr;
    // How the editor draws a link nothing stands in the way of: at right angles (table keys,
    // messages; the structogram has no links), else as one straight line, slanted where its
    // ends do not face each other square. The bare board it is measured against draws its
    // links so too.
    bool rightAngled = false;
};

// Every editor, the three notations of activities each.
std::span<const EditorCase> editorCases();
// The case of the kind's own editor; null for a kind without one.
const EditorCase *caseOf(DiagramKind kind);

// One document of each kind saved as "Gross".
void saveDocuments();
// The page on top is `screen`, its push transition over.
bool waitForPage(const AppHarness &app, const QString &screen);
// The editor of `c` opened from its open dialog with the saved diagram, in `openMs` from the
// press on the dialog's row to the first frame (a failed check returns early).
void openEditor(const AppHarness &app, const EditorCase &c, double *openMs);
// Back to the start page.
void backToStart(const AppHarness &app);

} // namespace editor_bench
