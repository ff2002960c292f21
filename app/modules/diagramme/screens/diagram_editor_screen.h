#pragma once

#include "l10n/localized_text.h"
#include "modules/diagramme/models/diagram_board_rules.h"
#include "modules/diagramme/models/diagram_exercise_base.h"
#include "modules/diagramme/models/diagram_files.h"
#include "modules/diagramme/screens/diagram_practice.h"
#include "modules/diagramme/services/diagram_pdf_exporter.h"
#include "modules/diagramme/utils/diagram_geometry.h"
#include "exam/instructor_difficulty.h"
#include "utils/row_list_model.h"
#include "utils/seeded_random.h"
#include "widgets/line_layer_item.h"

#include <QColor>
#include <QCoro/QCoroTask>
#include <QObject>
#include <QPointer>
#include <QQuickItem>
#include <QSet>
#include <QTimer>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

#include <nlohmann/json.hpp>

#include <exception>
#include <functional>
#include <optional>
#include <type_traits>

class InstructorExamController;

// The view model base of every diagram editor. It owns what all of them decide alike: the
// mode (a fixed document shown read-only, else one exam task, else practice, else free
// editing), the open dialog a free editor starts with, the name asked on the first save and
// the save's failures, the PDF action, the practice session with check, reveal and next, the
// exam answer collector, undo, the element counter of the rating prompt and the message for a
// document of the wrong shape. A subclass brings its document type with reader and writer, its
// generator and checker, and its own elements; the page around it is a DiagramEditorPage.
//
// The parameters are set before boot() and stay for the life of the screen.
class DiagramEditorScreenModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("the base of the diagram editor view models")
    // The page the dialogs and snack bars belong to, and where the exam scope is looked up from.
    Q_PROPERTY(QQuickItem *page READ page WRITE setPage NOTIFY pageChanged)
    // A document (object or JSON text) to show read-only.
    Q_PROPERTY(QVariant fixedJson READ fixedJson WRITE setFixedJson NOTIFY pageChanged)
    Q_PROPERTY(bool exam MEMBER m_exam NOTIFY pageChanged)
    Q_PROPERTY(bool practice MEMBER m_practice NOTIFY pageChanged)
    // An integer, or nothing: an exam then uses seed 0, practice the clock.
    Q_PROPERTY(QVariant seed MEMBER m_seed NOTIFY pageChanged)
    // "easy", "medium" or "hard"; anything else lets the generator draw one.
    Q_PROPERTY(QString difficulty MEMBER m_difficulty NOTIFY pageChanged)
    // Invalid: the default red.
    Q_PROPERTY(QColor highlightColor MEMBER m_highlightColor NOTIFY highlightChanged)
    Q_PROPERTY(Mode mode READ mode NOTIFY pageChanged)
    Q_PROPERTY(bool viewOnly READ viewOnly NOTIFY changed)
    // Free editing of a saved or new document: save, PDF and the editor's own extras.
    Q_PROPERTY(bool freeEditing READ freeEditing NOTIFY changed)
    // Save and PDF are offered: free editing, and a read-only page that keeps its frame.
    Q_PROPERTY(bool fileActions READ fileActions NOTIFY changed)
    // A read-only page keeps its app bar (with save and PDF), toolbar and hint line.
    Q_PROPERTY(bool viewOnlyFrame READ viewOnlyFrame CONSTANT)
    // An exam page shows the app bar with the exercise title.
    Q_PROPERTY(bool examAppBar READ examAppBar CONSTANT)
    Q_PROPERTY(bool hasSolution READ hasSolution NOTIFY changed)
    Q_PROPERTY(QString prompt READ prompt NOTIFY changed)
    // A task to show beside or above the board: one with a solution and a text not blank.
    Q_PROPERTY(bool hasTask READ hasTask NOTIFY changed)
    Q_PROPERTY(DiagramPracticeSession *session READ session CONSTANT)
    // The solution as JSON text for the solution board.
    Q_PROPERTY(QString solutionJson READ solutionJson NOTIFY changed)
    Q_PROPERTY(bool ready READ ready NOTIFY changed)
    Q_PROPERTY(QString title READ title NOTIFY changed)
    Q_PROPERTY(bool canUndo READ canUndo NOTIFY historyChanged)
    Q_PROPERTY(bool canRedo READ canRedo NOTIFY historyChanged)
    Q_PROPERTY(bool canExportPdf READ canExportPdf NOTIFY changed)
    // A save is on its way; a second one waits for it.
    Q_PROPERTY(bool saving READ saving NOTIFY changed)
    // Something is selected that the delete key removes.
    Q_PROPERTY(bool hasSelection READ hasSelection NOTIFY changed)
    // The fixed document could not be read: the board stays empty and says so.
    Q_PROPERTY(bool loadFailed READ loadFailed NOTIFY changed)
    // The catalogue scenario an exam task is built from; empty lets the generator draw one.
    Q_PROPERTY(QString scenarioTitle MEMBER m_scenarioTitle NOTIFY pageChanged)
    // A fixed document's marked elements and links (ids), drawn in the highlight colour; an
    // editor with other kinds of elements names its own lists.
    Q_PROPERTY(QStringList highlightNodeIds MEMBER m_highlightNodeIds NOTIFY highlightChanged)
    Q_PROPERTY(QStringList highlightLinkIds MEMBER m_highlightLinkIds NOTIFY highlightChanged)
    // A practice or exam page.
    Q_PROPERTY(bool exercisePage READ exercisePage NOTIFY pageChanged)
    // The element under the pointer, whose port handles show.
    Q_PROPERTY(QString hoveredId READ hoveredId WRITE setHoveredId NOTIFY hoveredIdChanged)
    // The part of the board on screen, in board units (invalid: unknown, everything stays).
    // Elements far from it leave the scene: their rows carry "shown" false.
    Q_PROPERTY(QRectF view READ view WRITE setView NOTIFY viewChanged)
    // The board's rectangle around the drawing (its left and top edges below 0 where content
    // stands at negative places), in board units. Told apart from drawingChanged, which a pan
    // step that the board follows can send too.
    Q_PROPERTY(QRectF boardExtent READ boardExtent NOTIFY boardChanged)
    // "Anordnen" is at work: the board takes no input and shows a sign until the layout is in.
    Q_PROPERTY(bool arranging READ arranging NOTIFY arrangingChanged)

public:
    enum Mode { Free, Fixed, Exam, Practice };
    Q_ENUM(Mode)

    ~DiagramEditorScreenModel() override;

    // The precedence of the parameters: a fixed document, then an exam, then practice.
    static Mode modeFor(bool hasFixedDocument, bool exam, bool practice);
    // The exam's seed: the given integer, 0 without one.
    static qint64 examSeed(const QVariant &seed);

    QQuickItem *page() const { return m_page; }
    void setPage(QQuickItem *page);
    QVariant fixedJson() const { return m_fixedJson; }
    void setFixedJson(const QVariant &json);
    Mode mode() const;
    bool viewOnly() const { return isViewOnly(); }
    bool freeEditing() const { return !viewOnly() && !m_exam && !m_practice; }
    bool fileActions() const { return freeEditing() || (viewOnly() && viewOnlyKeepsFrame()); }
    bool viewOnlyFrame() const { return viewOnlyKeepsFrame(); }
    bool examAppBar() const { return examShowsAppBar(); }
    virtual bool hasSolution() const = 0;
    QString prompt() const { return m_prompt; }
    bool hasTask() const { return hasSolution() && !m_prompt.trimmed().isEmpty(); }
    DiagramPracticeSession *session() const { return m_session; }
    virtual QString solutionJson() const = 0;
    bool ready() const { return m_ready; }
    // The kind of the documents it edits.
    DiagramKind kind() const { return m_kind; }
    bool loadFailed() const { return m_loadFailed; }
    bool saving() const { return m_saving; }
    bool arranging() const { return m_arranging; }
    QString title() const { return documentTitle(); }
    virtual bool canUndo() const = 0;
    virtual bool canRedo() const = 0;
    virtual bool canExportPdf() const = 0;
    virtual bool hasSelection() const = 0;
    // The id the document is saved under; none before its first save.
    const std::optional<QString> &savedId() const { return m_savedId; }
    std::optional<QColor> highlightColorOrDefault() const;
    bool highlightsNode(const QString &id) const { return m_highlightNodeIds.contains(id); }
    QSet<QString> highlightedNodes() const { return {m_highlightNodeIds.begin(), m_highlightNodeIds.end()}; }
    QSet<QString> highlightedLinks() const { return {m_highlightLinkIds.begin(), m_highlightLinkIds.end()}; }
    bool exercisePage() const { return m_exam || m_practice; }
    QString hoveredId() const { return m_hoveredId; }
    void setHoveredId(const QString &id);
    QRectF view() const { return m_shown.view(); }
    void setView(const QRectF &view);
    // The lines near the view, for the line layers.
    QList<LineDrawing> shownLines(QList<LineDrawing> lines) const { return m_shown.shown(std::move(lines)); }
    // Whether something with this box stays in the scene: it reaches near the view.
    bool shows(const QRectF &box) const { return m_shown.shows(box); }
    virtual QRectF boardExtent() const { return diagramBoardExtent(boardRects()); }
    // The drawing as it shows, in board units: its boxes, and its lines with their labels. Read
    // where a view is fitted (not bound: the lines are worked out on the first call after a
    // change of the drawing).
    Q_INVOKABLE QRectF drawingBounds() const;
    // The boxes of the drawing's elements, which the board's edges take in. Read on every drag
    // step.
    virtual QList<QRectF> boardRects() const { return {}; }
    // The boxes of what the drawing's lines draw: each route's and each label's, where they may
    // reach past the elements (a route round a box, below the lowest one; a label beside it). A
    // view fitted to the drawing takes them in. Worked out on each call, which only a fit makes.
    virtual QList<QRectF> lineRects() const { return {}; }
    // The boxes of the elements of these ids (those that have one).
    virtual QList<QRectF> boxesOf(const QStringList &ids) const
    {
        Q_UNUSED(ids);
        return {};
    }
    // The boxes a press takes before any line near it: a line is picked only where no element
    // is. By default the drawing's element boxes.
    virtual QList<QRectF> pressBoxes() const { return boardRects(); }
    // The same test for the drawings of the line layers.
    std::function<bool(const QRectF &)> showsTest() const
    {
        return [this](const QRectF &box) { return shows(box); };
    }

    // Starts the screen in its mode; free editing asks for a saved document or a new one first,
    // and a cancelled dialog emits closeRequested().
    Q_INVOKABLE void boot();
    // A document JSON text taken in as if opened; false (and the current state kept) when it is
    // not of the editor's kind.
    Q_INVOKABLE bool openJson(const QString &json, const QString &savedId = QString());
    Q_INVOKABLE QString documentJson() const;
    // Where the board's view (in board units, shown at `scale`) goes once a document was opened
    // (`opened`) or laid out anew: {"fit": the drawing} for a task's start board (whole where
    // that still reads, see DiagramBoardModel::fit; an empty one from the board's corner) and
    // for a new layout too large for the view that still reads whole zoomed out; {"from": a top
    // left point, "scale"} for a new layout too large to read whole, shown at the smallest scale
    // that reads (or the view's, where it is smaller) as diagramViewToShow says; {"from": a top
    // left point} for another drawing the view does not show as it should (an opened one larger
    // than the view stays where some of it shows); else nothing. The drawing takes in its lines
    // and labels.
    Q_INVOKABLE QVariantMap viewToShow(const QRectF &view, bool opened, qreal scale = 1) const;
    // The end of a drag of an element: the board is drawn as at rest.
    Q_INVOKABLE void endDrag();
    // A drag's steps run (until it ends or pauses): see noteDragStep().
    bool moving() const { return m_rest.isActive(); }
    // See diagramTaskColumnWidth.
    Q_INVOKABLE static double taskColumnWidth(QSizeF page, double drawingWidth, bool besideSolution)
    {
        return diagramTaskColumnWidth(page, drawingWidth, besideSolution);
    }
    // A practice page takes this task in as a new one, as "Nächste Aufgabe" takes a generated one.
    void practise(const DiagramExerciseSpec &spec);
    // Round the marked elements (highlightNodeIds); empty for none. A solution view too large to
    // read whole keeps it in view; an editor may add what must stay in view with the marks.
    Q_INVOKABLE virtual QRectF markedBounds() const { return diagramDrawingBounds(boxesOf(m_highlightNodeIds)); }
    // Whether a board point lies on an element (see pressBoxes()); the line hit layers leave
    // such a press to the element.
    Q_INVOKABLE bool onElement(QPointF point) const;
    // The exam answer: the parts and the document, or {"ok": false} without a solution.
    Q_INVOKABLE QString examAnswer() const;

    // "Anordnen": the editor's automatic layout, worked out on a copy of the editor off the
    // window's thread, so that the window keeps drawing and answering on a large board; taken
    // in (one undo step, then arranged()) when the document is still the one it was copied from.
    Q_INVOKABLE void arrange();

    Q_INVOKABLE void practiceCheck();
    Q_INVOKABLE void nextExercise();
    Q_INVOKABLE void undo();
    Q_INVOKABLE void redo();
    Q_INVOKABLE void deleteSelected();
    Q_INVOKABLE void save();
    Q_INVOKABLE void exportPdf();
    // Closes the open dialog or name prompt this page opened (the page is going away).
    Q_INVOKABLE void closeDialogs();
    // The board differs from what was opened, saved or handed out as the task (or, once the
    // practice task is solved or its solution shown, from the board then); a read-only page and
    // an exam (whose answer is collected) never hold unsaved changes.
    Q_INVOKABLE bool hasUnsavedChanges() const;
    // Saves (asking for the name first when new), then emits closeRequested(); a cancelled or
    // failed save keeps the page.
    Q_INVOKABLE void saveAndClose();

    // A link drawn from a port, one gesture in every editor: `side` names the port ("n", "e",
    // ...; empty where an editor has none), `along` where on it (a fraction of the side, or the
    // height on a lifeline).
    Q_INVOKABLE void startPortDrag(const QString &elementId, const QString &side, double along = 0.5);
    // The rubber line, or a link end being moved, follows the pointer.
    Q_INVOKABLE void updateDrag(QPointF point);
    // The drop: what the page's dialog needs to make the link ({fromId, toId, ...}), or empty
    // when the editor made it itself or nothing was linked.
    Q_INVOKABLE QVariantMap endPortDrag(QPointF point);

Q_SIGNALS:
    void pageChanged();
    // Any change of the document, the selection or the state.
    void changed();
    // The drawing changed: where elements stand, the lines and the board's size. Every changed()
    // is one too; a drag step is this alone, so what only shows the state (the selection, undo,
    // each element's flags) is not read again on every pointer move. The line layers repaint on it.
    void drawingChanged();
    // The board's extent changed.
    void boardChanged();
    void closeRequested();
    void saved(const QString &id);
    void highlightChanged();
    void hoveredIdChanged();
    void viewChanged();
    // Undo or redo became possible or not. Every changed() is one too; a drag's first step,
    // which stores the undo step, is this alone, so the elements' bindings do not run again.
    void historyChanged();
    // The toolbar's "Anordnen" laid the drawing out anew: the page brings it into view.
    void arranged();
    void arrangingChanged();
    // A whole document was taken in to edit (opened, a new task): the page shows its drawing.
    void documentOpened();
    // An element was added where the view does not show it whole (an editor keeps it from the
    // place dropped on): the page shows the board from `topLeft` on, which takes it in.
    void addedOutOfView(QPointF topLeft);

protected:
    // A drag's step: the board may draw approximately (no label searches) until the drag ends
    // or the pointer stops for kDragRestMs, when it draws as at rest.
    void noteDragStep() { m_rest.start(); }
    static constexpr int kDragRestMs = 150;
    // A drag step of element `id` that hides its port dots until the drag ends or pauses:
    // following each step they cost the renderer about as much as the element itself. The
    // editor leaves movingElement() out of its port owners and shows them again in
    // movingEnded().
    void noteMovingElement(const QString &id)
    {
        noteDragStep();
        m_movingElement = id;
    }
    const QString &movingElement() const { return m_movingElement; }
    virtual void movingEnded() {}

    // The automatic layout of an editor that has one: `work` arranges a copy of the editor on a
    // worker thread and tells whether anything moved; `document` is the copy's document (read on
    // that thread before the work); `take` puts that copy in place of the editor, on the
    // window's thread.
    struct ArrangeJob {
        std::function<bool()> work;
        std::function<nlohmann::ordered_json()> document;
        std::function<void()> take;
    };
    virtual std::optional<ArrangeJob> arrangeJob() { return std::nullopt; }
    // Boards of at most this many elements are arranged on the window's thread.
    static constexpr qsizetype kArrangeAtOnce = 40;

    // `kind`: the saved documents' kind; `practiceKind`: the kind practice reports solved tasks as.
    DiagramEditorScreenModel(DiagramKind kind, DiagramPracticeKind practiceKind, QObject *parent = nullptr);
    // An editor without exercises: its practice session stays unused.
    explicit DiagramEditorScreenModel(DiagramKind kind, QObject *parent = nullptr);

    std::optional<InstructorDifficulty> givenDifficulty() const;
    bool examMode() const { return m_exam; }
    bool practiceMode() const { return m_practice; }
    // The scenario a generated task must be: the page's one for an exam, else any.
    std::optional<QString> examScenarioTitle(bool forExam) const
    {
        return forExam && !m_scenarioTitle.isEmpty() ? std::optional(m_scenarioTitle) : std::nullopt;
    }

    // --- what an editor writes itself ---
    // "Es ist kein …": the second half of the load failure message.
    virtual LocalizedText wrongShapeText() const = 0;
    // An empty editor: read-only for a fixed document.
    virtual void resetEditor(bool viewOnly) = 0;
    // Takes a document in; false, and nothing changed, when it is not of the editor's kind.
    virtual bool takeDocument(const nlohmann::ordered_json &json) = 0;
    // A new, empty document of that title.
    virtual void newDocument(const QString &title) = 0;
    virtual nlohmann::ordered_json documentToJson() const = 0;
    virtual QString documentTitle() const = 0;
    // The saved name; not an edit.
    virtual void setDocumentTitle(const QString &title) = 0;
    virtual bool isViewOnly() const = 0;
    // A read-only page with app bar, toolbar and hint, whose document can be saved as a new
    // file; by default a read-only page shows the board alone.
    virtual bool viewOnlyKeepsFrame() const { return false; }
    virtual bool examShowsAppBar() const { return false; }
    // A generated task; throws when the catalogue behind it cannot give one.
    virtual DiagramExerciseSpec generateExercise(SeededRandom &random, const QSet<QString> &recentTitles,
                                                 bool forExam) = 0;
    // The task's start document and solution taken in.
    virtual void takeExercise(const DiagramExerciseSpec &spec) = 0;
    // The title practice remembers so the next task differs.
    virtual QString solutionTitle() const = 0;
    // The difficulty the practice points are graded by.
    virtual std::optional<InstructorDifficulty> practiceDifficulty() const { return givenDifficulty(); }
    virtual DiagramExerciseCheckResult checkAgainstSolution() const = 0;
    // The exam answer while there is a solution.
    virtual QString examPayload() const = 0;
    virtual DiagramPdfExporter::ContentPainter pdfContent() const = 0;
    virtual QString pdfFileName() const = 0;
    virtual bool undoEdit() = 0;
    virtual bool redoEdit() = 0;
    virtual bool deleteSelection() = 0;
    // After every change: the editor brings its element lists up to date. The base then emits
    // changed().
    virtual void refreshElements() {}
    // The hovered element changed: the editor brings its port handles up to date.
    virtual void hoveredChanged() {}
    // The editor's share of the port drag; an editor without ports keeps these.
    virtual void beginPortDrag(const QString &elementId, const QString &side, double along)
    {
        Q_UNUSED(elementId) Q_UNUSED(side) Q_UNUSED(along)
    }
    virtual void followDrag(QPointF point) { Q_UNUSED(point) }
    // What a drop from the dragged port at `point` creates, or the request for the dialog that does.
    virtual QVariantMap dropPortDrag(QPointF point)
    {
        Q_UNUSED(point)
        return {};
    }

    // Reports a change: refreshElements(), then changed().
    void documentChanged();
    void toast(const LocalizedText &text) const;
    void showLoadFailure() const;
    // A line's label chip at `place` stays by its own place, not its line's, which may run far
    // across the view (and while its line is selected).
    bool showsChip(QPointF place, bool selected) const
    {
        return selected || m_shown.shows(QRectF(place - QPointF(80, 24), QSizeF(160, 48)));
    }
    // An element stays also while selected or the last one dragged, so that a drag past the
    // view's edge keeps its grab.
    bool showsElement(const QString &id, const QRectF &box, bool selected) const
    {
        return selected || id == m_draggedId || m_shown.shows(box);
    }
    // The element a drag step moves.
    void noteDragged(const QString &id) { m_draggedId = id; }
    // The rating prompt counts added elements.
    void noteElementAdded() const;
    // A list of the board's elements for QML, owned by this model: one row per element, keyed by
    // its "id" (one of the roles).
    RowListModel *elementList(const QStringList &roles);
    // The elements whose port handles show, each once: the hovered one, the selected one and
    // the source of a drag (empty ids left out).
    QStringList portOwners(const QString &selectedId, const QString &dragSourceId) const;
    // Where a palette drop lands: its point, or none for a tap (the editor picks a place).
    static std::optional<QPointF> dropPoint(const QVariant &at);
    // A palette drop or tap: `add(point)` adds the element at the drop point (none for a tap,
    // where the editor picks its place) and returns its id. The element then moves by
    // `move(id, delta)` to the nearest free room, so that its boxes (pressBoxes(), attached parts
    // included) cover none of those already there; where the view does not show it then, it
    // asks for the view to move (addedOutOfView).
    template <class Add>
    QString addAtDrop(const QVariant &at, Add add, const std::function<void(const QString &, QPointF)> &move)
    {
        const QList<QRectF> before = pressBoxes();
        const QString id = add(dropPoint(at));
        if (!id.isEmpty()) {
            moveToRoom(id, before, move);
            showAdded(before);
        }
        return id;
    }
    // The boxes of `items` (each has rect()), for boardRects().
    template <class Items>
    static QList<QRectF> rectsOf(const Items &items)
    {
        QList<QRectF> rects;
        rects.reserve(items.size());
        for (const auto &item : items)
            rects.append(item.rect());
        return rects;
    }
    // The boxes of those `items` (each has an id and rect()) whose id is one of `ids`, for boxesOf().
    template <class Items>
    static QList<QRectF> rectsOf(const Items &items, const QStringList &ids)
    {
        QList<QRectF> rects;
        for (const auto &item : items)
            if (ids.contains(item.id))
                rects.append(item.rect());
        return rects;
    }
    // The box of a line's label chip showing `text` centred at `centre`, as the board draws it.
    static QRectF chipRect(QPointF centre, const QString &text);
    // The box of each label chip in `rows` (of an element list): the text under `textRole`, the
    // centre at "placeX", "placeY"; a row without a text has none.
    static QList<QRectF> chipRects(const RowListModel &rows, const QString &textRole);
    // The box round a line's route (its points), for lineRects().
    static QRectF routeBox(const QList<QPointF> &route);
    // lineRects() of a drawing whose lines are these routes, their labels the chips in `labels`
    // (see chipRects).
    static QList<QRectF> lineRectsOf(const QList<QList<QPointF>> &routes, const RowListModel &labels,
                                     const QString &textRole);
    // One row per item, in order, for an element list; `rowOf` gives an item's row, or an
    // optional one that is empty to leave the item out.
    template <class Items, class RowOf>
    static QList<QVariantMap> rowsOf(const Items &items, RowOf rowOf)
    {
        QList<QVariantMap> out;
        for (const auto &item : items) {
            if constexpr (std::is_same_v<std::decay_t<decltype(rowOf(item))>, QVariantMap>)
                out.append(rowOf(item));
            else if (auto row = rowOf(item))
                out.append(*row);
        }
        return out;
    }
    // The same rows as a list property for QML.
    template <class Items, class RowOf>
    static QVariantList listOf(const Items &items, RowOf rowOf)
    {
        QVariantList out;
        for (const QVariantMap &row : rowsOf(items, rowOf))
            out.append(row);
        return out;
    }

private:
    QTimer m_rest;
    void setUpRest();
    // The box round the boxes added since `before`.
    QRectF addedFootprint(const QList<QRectF> &before) const;
    // Moves the element just added into the nearest room that clears every box of `before`.
    void moveToRoom(const QString &id, const QList<QRectF> &before,
                    const std::function<void(const QString &, QPointF)> &move);
    // addedOutOfView() for the element just added, where the view does not show it whole.
    void showAdded(const QList<QRectF> &before);
    // The drawing changed: its bounds are worked out anew, and boardChanged() told when the
    // board's extent moved (noteExtent).
    void noteBoard();
    void noteExtent();
    QCoro::Task<void> bootTask();
    QCoro::Task<void> saveTask();
    QCoro::Task<void> saveAndCloseTask();
    // What the board holds now counts as saved.
    void markClean();
    // The practice task became done or not: see hasUnsavedChanges().
    void notePracticeDone();
    // An undo or redo step (undoEdit, redoEdit) that keeps the document's title.
    void stepHistory(bool (DiagramEditorScreenModel::*step)());
    void setSaving(bool saving);
    void setArranging(bool arranging);
    // The arranged copy in place of the editor, told and shown.
    void takeArrangement(const ArrangeJob &job, bool moved);
    void bootFixed();
    void bootExam();
    void loadPractice();
    void registerCollector();
    void resumeExamDocument();

    const DiagramKind m_kind;
    QPointer<QQuickItem> m_page;
    QVariant m_fixedJson;
    bool m_ready = false;
    bool m_loadFailed = false;
    bool m_saving = false;
    bool m_arranging = false;
    std::optional<QString> m_savedId;
    bool m_exam = false;
    bool m_practice = false;
    QVariant m_seed;
    QString m_difficulty;
    QColor m_highlightColor;
    QStringList m_highlightNodeIds;
    QStringList m_highlightLinkIds;
    QString m_scenarioTitle;
    QString m_hoveredId;
    DiagramShownArea m_shown;
    // What boardChanged() last told.
    QRectF m_boardExtent;
    // drawingBounds() since the drawing last changed: a task's page reads it for its columns
    // and again for the start view.
    mutable std::optional<QRectF> m_drawingBounds;
    bool m_settingView = false;
    QString m_draggedId;
    QString m_movingElement;
    QString m_prompt;
    std::string m_cleanJson;
    bool m_practiceDone = false;
    DiagramPracticeSession *m_session;
    QPointer<InstructorExamController> m_collectorController;
};

// What an editor's screen model takes over from its editor core and document type alike: the
// document with its title and JSON, undo and redo. `Base` is the screen model base it grows on
// (DiagramEditorScreenModel, or DiagramFreeEditorScreenModel for an editor without exercises);
// `Editor` offers document(), setDocument(), setTitle(), history(), undo() and redo();
// `Document` has a title, toJson() and fromJson().
template <class Base, class Editor, class Document>
class DiagramDocumentHooksOf : public Base {
public:
    bool canUndo() const override { return m_editor.history().undoCount() > 0; }
    bool canRedo() const override { return m_editor.history().redoCount() > 0; }
    const Editor &editor() const { return m_editor; }

protected:
    using Base::Base;

    void newDocument(const QString &title) override
    {
        Document document;
        document.title = title;
        m_editor.setDocument(document);
    }
    // JSON of another shape (a field of the wrong type included) is refused, nothing changed.
    bool takeDocument(const nlohmann::ordered_json &json) override
    {
        if (!json.is_object())
            return false;
        try {
            m_editor.setDocument(Document::fromJson(json));
        } catch (const std::exception &) {
            return false;
        }
        return true;
    }
    nlohmann::ordered_json documentToJson() const override { return m_editor.document().toJson(); }
    QString documentTitle() const override { return m_editor.document().title; }
    void setDocumentTitle(const QString &title) override { m_editor.setTitle(title); }
    bool undoEdit() override { return m_editor.undo(); }
    bool redoEdit() override { return m_editor.redo(); }
    std::optional<typename Base::ArrangeJob> arrangeJob() override
    {
        if constexpr (requires(Editor &e) { e.arrange(); }) {
            auto copy = std::make_shared<Editor>(m_editor);
            return typename Base::ArrangeJob{[copy] { return copy->arrange(); },
                                              [copy] { return copy->document().toJson(); },
                                              [this, copy] { m_editor = std::move(*copy); }};
        } else {
            return std::nullopt;
        }
    }

    Editor m_editor;
};

// The document hooks of an editor with exercises, plus the view-only flag, delete and the
// solution of a generated task. `Editor` is also built from a view-only flag and offers
// viewOnly() and deleteSelected(). A subclass keeps only what is its own.
template <class Editor, class Document>
class DiagramEditorScreenModelOf : public DiagramDocumentHooksOf<DiagramEditorScreenModel, Editor, Document> {
    using Hooks = DiagramDocumentHooksOf<DiagramEditorScreenModel, Editor, Document>;

public:
    bool hasSolution() const override { return m_solution.has_value(); }
    QString solutionJson() const override
    {
        return m_solution ? QString::fromStdString(m_solution->toJson().dump()) : QString();
    }

protected:
    using Hooks::Hooks;

    void resetEditor(bool viewOnly) override { this->m_editor = Editor(viewOnly); }
    bool isViewOnly() const override { return this->m_editor.viewOnly(); }
    QString solutionTitle() const override { return m_solution ? m_solution->title : QString(); }
    bool deleteSelection() override { return this->m_editor.deleteSelected(); }

    std::optional<Document> m_solution;
};

// The link lines of an editor's board as scene-graph lines. A subclass draws them from its
// model in refresh(), which runs on every change of the model and of the layer's settings.
class DiagramEditorLineLayer : public LineLayerItem {
    Q_OBJECT
    QML_ANONYMOUS
    Q_PROPERTY(DiagramEditorScreenModel *model READ model WRITE setModel NOTIFY settingsChanged)
    Q_PROPERTY(bool isDark MEMBER m_dark NOTIFY settingsChanged)

public:
    explicit DiagramEditorLineLayer(QQuickItem *parent = nullptr);
    DiagramEditorScreenModel *model() const { return m_model; }
    void setModel(DiagramEditorScreenModel *model);

Q_SIGNALS:
    void settingsChanged();

protected:
    bool dark() const { return m_dark; }
    virtual void refresh() {}
    // The lines near the model's view: the renderer walks every line the layer holds on every
    // frame, in view or not.
    void setLines(QList<LineDrawing> lines);

private:
    QPointer<DiagramEditorScreenModel> m_model;
    bool m_dark = false;
};
