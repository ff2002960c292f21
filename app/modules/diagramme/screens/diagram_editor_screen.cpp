#include "modules/diagramme/screens/diagram_editor_screen.h"

#include "modules/diagramme/models/diagram_check_words.h"
#include "modules/diagramme/services/diagram_store.h"
#include "modules/diagramme/widgets/diagram_board_items.h"
#include "modules/diagramme/widgets/diagram_files_dialogs.h"
#include "modules/diagramme/widgets/diagram_pdf_export_ui.h"
#include "exam/instructor_exam.h"
#include "l10n/app_localizations.h"
#include "providers/app_l10n.h"
#include "services/store_rating_prompt.h"
#include "utils/run_detached.h"
#include "widgets/account_dialogs.h"
#include "widgets/screen_support.h"

#include <QDebug>
#include <QCoreApplication>
#include <QScopedValueRollback>
#include <QThreadPool>
#include <QJsonDocument>
#include <QQuickWindow>
#include <nlohmann/json.hpp>

#include <algorithm>

namespace {

using Json = nlohmann::ordered_json;

std::optional<Json> parseJson(const QVariant &value)
{
    try {
        if (value.typeId() == QMetaType::QString)
            return Json::parse(value.toString().toStdString());
        const QByteArray text = QJsonDocument::fromVariant(value).toJson(QJsonDocument::Compact);
        return Json::parse(text.toStdString());
    } catch (const std::exception &) {
        return std::nullopt;
    }
}

bool given(const QVariant &value)
{
    return value.isValid() && !value.isNull();
}

} // namespace

DiagramEditorScreenModel::DiagramEditorScreenModel(DiagramKind kind, DiagramPracticeKind practiceKind, QObject *parent)
    : QObject(parent), m_kind(kind), m_session(new DiagramPracticeSession(diagramPracticeKindKey(practiceKind), this))
{
    connect(m_session, &DiagramPracticeSession::changed, this, &DiagramEditorScreenModel::changed);
    connect(m_session, &DiagramPracticeSession::changed, this, &DiagramEditorScreenModel::notePracticeDone);
    connect(this, &DiagramEditorScreenModel::changed, this, &DiagramEditorScreenModel::drawingChanged);
    connect(this, &DiagramEditorScreenModel::changed, this, &DiagramEditorScreenModel::historyChanged);
    connect(this, &DiagramEditorScreenModel::highlightChanged, this, &DiagramEditorScreenModel::documentChanged);
    connect(this, &DiagramEditorScreenModel::drawingChanged, this, &DiagramEditorScreenModel::noteBoard);
    setUpRest();
}

DiagramEditorScreenModel::DiagramEditorScreenModel(DiagramKind kind, QObject *parent)
    : QObject(parent), m_kind(kind), m_session(new DiagramPracticeSession(DiagramKindX::name(kind), this))
{
    connect(this, &DiagramEditorScreenModel::changed, this, &DiagramEditorScreenModel::drawingChanged);
    connect(this, &DiagramEditorScreenModel::changed, this, &DiagramEditorScreenModel::historyChanged);
    connect(this, &DiagramEditorScreenModel::highlightChanged, this, &DiagramEditorScreenModel::documentChanged);
    connect(this, &DiagramEditorScreenModel::drawingChanged, this, &DiagramEditorScreenModel::noteBoard);
    setUpRest();
}

void DiagramEditorScreenModel::setUpRest()
{
    m_rest.setSingleShot(true);
    m_rest.setInterval(kDragRestMs);
    // Found by name where a drag's pause must not come between steps that take far longer
    // than a real one (the editors' benchmark under callgrind).
    m_rest.setParent(this);
    m_rest.setObjectName(QStringLiteral("dragPause"));
    connect(&m_rest, &QTimer::timeout, this, &DiagramEditorScreenModel::drawingChanged);
    // A drag that ends or pauses is drawn at rest: the moved element's dots show again.
    connect(this, &DiagramEditorScreenModel::drawingChanged, this, [this] {
        if (moving() || m_movingElement.isEmpty())
            return;
        m_movingElement.clear();
        movingEnded();
    });
}

void DiagramEditorScreenModel::endDrag()
{
    if (!m_rest.isActive())
        return;
    m_rest.stop();
    Q_EMIT drawingChanged();
}

DiagramEditorScreenModel::~DiagramEditorScreenModel()
{
    // A newer page of the same exam may have put its collector in place of this one.
    if (m_collectorController)
        m_collectorController->clearCollector(this);
}

DiagramEditorScreenModel::Mode DiagramEditorScreenModel::modeFor(bool hasFixedDocument, bool exam, bool practice)
{
    if (hasFixedDocument)
        return Fixed;
    if (exam)
        return Exam;
    return practice ? Practice : Free;
}

qint64 DiagramEditorScreenModel::examSeed(const QVariant &seed)
{
    return given(seed) ? seed.toLongLong() : 0;
}

DiagramEditorScreenModel::Mode DiagramEditorScreenModel::mode() const
{
    return modeFor(given(m_fixedJson), m_exam, m_practice);
}

void DiagramEditorScreenModel::setPage(QQuickItem *page)
{
    if (m_page == page)
        return;
    m_page = page;
    m_session->setPage(page);
    Q_EMIT pageChanged();
}

void DiagramEditorScreenModel::setFixedJson(const QVariant &json)
{
    m_fixedJson = json;
    Q_EMIT pageChanged();
}

std::optional<InstructorDifficulty> DiagramEditorScreenModel::givenDifficulty() const
{
    return instructorDifficultyFromName(m_difficulty);
}

std::optional<QColor> DiagramEditorScreenModel::highlightColorOrDefault() const
{
    return m_highlightColor.isValid() ? m_highlightColor : QColor(0xC62828);
}

void DiagramEditorScreenModel::documentChanged()
{
    refreshElements();
    Q_EMIT changed();
}

void DiagramEditorScreenModel::toast(const LocalizedText &text) const
{
    if (isShown(m_page))
        ScreenSupport::toast(text, m_page);
}

void DiagramEditorScreenModel::showLoadFailure() const
{
    const LocalizedText what = wrongShapeText();
    // Over the open dialog, which comes back for another choice.
    if (isShown(m_page))
        ScreenSupport::toastAboveDialogs({QStringLiteral("Das Diagramm konnte nicht geladen werden: ") + what.de,
                                          QStringLiteral("The diagram could not be loaded: ") + what.en,
                                          QStringLiteral("No se pudo cargar el diagrama: ") + what.es});
}

void DiagramEditorScreenModel::noteElementAdded() const
{
    runDetached(StoreRatingPrompt::noteDiagramElementAdded(), QStringLiteral("StoreRatingPrompt.noteDiagramElementAdded"));
}

void DiagramEditorScreenModel::boot()
{
    switch (mode()) {
    case Fixed: bootFixed(); return;
    case Exam: bootExam(); return;
    case Practice: loadPractice(); return;
    case Free: break;
    }
    runDetached(bootTask(), QStringLiteral("DiagramEditorScreenModel.boot"));
}

void DiagramEditorScreenModel::bootFixed()
{
    resetEditor(true);
    const auto json = parseJson(m_fixedJson);
    // A fixed document of the wrong shape shows an empty board instead of failing.
    if (!json || !takeDocument(*json)) {
        m_loadFailed = true;
        showLoadFailure();
    }
    m_ready = true;
    documentChanged();
}

void DiagramEditorScreenModel::bootExam()
{
    SeededRandom random(examSeed(m_seed));
    try {
        const DiagramExerciseSpec spec = generateExercise(random, {}, true);
        m_prompt = spec.prompt;
        takeExercise(spec);
        resumeExamDocument();
    } catch (const std::exception &e) {
        // An unreadable catalogue leaves an empty board whose answer is {"ok": false}.
        qDebug().noquote() << "diagram exam task could not be generated:" << e.what();
    }
    m_ready = true;
    registerCollector();
    documentChanged();
    Q_EMIT documentOpened();
}

void DiagramEditorScreenModel::resumeExamDocument()
{
    // The board stored with the task is the start its score counts from; a reopened attempt
    // shows the diagram saved with it, and an unreadable one keeps the start.
    const InstructorExamScope *scope = InstructorExamScope::maybeOf(m_page.data());
    const InstructorExamController *controller = scope ? scope->controller() : nullptr;
    if (!controller || scope->reviewMode())
        return;
    if (const std::optional<nlohmann::ordered_json> start = controller->startState())
        takeDocument(*start);
    if (controller->resumeAnswer().trimmed().isEmpty())
        return;
    const auto answer = parseJson(controller->resumeAnswer());
    if (!answer || !answer->is_object())
        return;
    const auto doc = answer->find("givenDoc");
    if (doc != answer->end() && doc->is_object())
        takeDocument(*doc);
}

void DiagramEditorScreenModel::registerCollector()
{
    if (m_collectorController)
        return;
    InstructorExamScope *scope = InstructorExamScope::maybeOf(m_page.data());
    InstructorExamController *controller = scope ? scope->controller() : nullptr;
    if (!controller)
        return;
    m_collectorController = controller;
    QPointer<DiagramEditorScreenModel> self(this);
    controller->setCollector(
        [self]() -> std::optional<QString> {
            if (!self)
                return std::nullopt;
            return self->examAnswer();
        },
        this);
}

void DiagramEditorScreenModel::loadPractice()
{
    SeededRandom random = given(m_seed) ? SeededRandom(m_seed.toLongLong()) : SeededRandom::fromClock();
    m_session->setDifficulty(practiceDifficulty());
    try {
        practise(generateExercise(random, m_session->recentTitles().asSet(), false));
        return;
    } catch (const std::exception &e) {
        qDebug().noquote() << "diagram exercise could not be generated:" << e.what();
        toast({QStringLiteral("Die Aufgabe konnte nicht erstellt werden."),
               QStringLiteral("The exercise could not be created."), QStringLiteral("No se pudo crear el ejercicio.")});
    }
    m_ready = true;
    documentChanged();
    Q_EMIT documentOpened();
}

void DiagramEditorScreenModel::practise(const DiagramExerciseSpec &spec)
{
    m_prompt = spec.prompt;
    takeExercise(spec);
    m_session->begin(solutionTitle());
    m_practiceDone = false;
    markClean();
    m_ready = true;
    documentChanged();
    Q_EMIT documentOpened();
}

QString DiagramEditorScreenModel::examAnswer() const
{
    return hasSolution() ? examPayload() : instructorExamOk();
}

void DiagramEditorScreenModel::practiceCheck()
{
    if (!m_practice || !hasSolution() || viewOnly())
        return;
    // The learner reads what is missing or extra in the diagram's words, not the checker's keys.
    const DiagramCheckWords words(nlohmann::ordered_json::parse(solutionJson().toStdString(), nullptr, false),
                                  documentToJson());
    runDetached(m_session->handleCheck(words.result(checkAgainstSolution())),
                QStringLiteral("DiagramEditorScreenModel.practiceCheck"));
}

void DiagramEditorScreenModel::nextExercise()
{
    if (!m_practice || viewOnly() || !isShown(m_page))
        return;
    loadPractice();
}

void DiagramEditorScreenModel::arrange()
{
    if (m_arranging || viewOnly())
        return;
    std::optional<ArrangeJob> job = arrangeJob();
    if (!job)
        return;
    // A small board is laid out in a few milliseconds: at once, with no sign flashing up.
    if (boardRects().size() <= kArrangeAtOnce) {
        takeArrangement(*job, job->work());
        return;
    }
    setArranging(true);
    QPointer<DiagramEditorScreenModel> self(this);
    QThreadPool::globalInstance()->start([self, job = std::move(*job)] {
        // The copy's document as it was given, written here rather than on the window's thread.
        const std::string before = job.document().dump();
        std::optional<bool> moved;
        try {
            moved = job.work();
        } catch (const std::exception &e) {
            qDebug().noquote() << "diagram arrangement failed:" << e.what();
        }
        QCoreApplication *app = QCoreApplication::instance();
        if (!app)
            return;
        QMetaObject::invokeMethod(app, [self, before, job, moved] {
            if (!self)
                return;
            self->setArranging(false);
            if (!moved) {
                self->toast({QStringLiteral("Das Diagramm konnte nicht angeordnet werden."),
                             QStringLiteral("The diagram could not be arranged."),
                             QStringLiteral("No se pudo organizar el diagrama.")});
                return;
            }
            // Something else replaced the document meanwhile (the next practice task): it stays,
            // and the learner learns why nothing moved.
            if (self->documentToJson().dump() != before) {
                self->toast({QStringLiteral("Nicht angeordnet: das Diagramm hat sich inzwischen geändert."),
                             QStringLiteral("Not arranged: the diagram changed in the meantime."),
                             QStringLiteral("No organizado: el diagrama cambió mientras tanto.")});
                return;
            }
            self->takeArrangement(job, *moved);
        }, Qt::QueuedConnection);
    });
}

void DiagramEditorScreenModel::takeArrangement(const ArrangeJob &job, bool moved)
{
    job.take();
    if (moved)
        toast({QStringLiteral("Anordnung aktualisiert"), QStringLiteral("Layout updated"),
               QStringLiteral("Diseño actualizado")});
    documentChanged();
    Q_EMIT arranged();
}

void DiagramEditorScreenModel::setArranging(bool arranging)
{
    if (m_arranging == arranging)
        return;
    m_arranging = arranging;
    Q_EMIT arrangingChanged();
}

void DiagramEditorScreenModel::undo()
{
    stepHistory(&DiagramEditorScreenModel::undoEdit);
}

void DiagramEditorScreenModel::redo()
{
    stepHistory(&DiagramEditorScreenModel::redoEdit);
}

void DiagramEditorScreenModel::stepHistory(bool (DiagramEditorScreenModel::*step)())
{
    // The arrangement at work takes the document it started from only.
    if (m_arranging)
        return;
    // The snapshots carry the title, but the name given at a save is no edit: it stays.
    const QString title = documentTitle();
    if ((this->*step)() && documentTitle() != title)
        setDocumentTitle(title);
    documentChanged();
}

void DiagramEditorScreenModel::deleteSelected()
{
    if (m_arranging)
        return;
    deleteSelection();
    documentChanged();
}

QCoro::Task<void> DiagramEditorScreenModel::bootTask()
{
    QPointer<DiagramEditorScreenModel> self(this);
    const QString newTitle = chooseText(AppL10n::instance()->language(), DiagramKindX::localizedLabel(m_kind));
    for (;;) {
        auto opened = co_await showDiagramOpenDialog(m_page, newTitle, m_kind);
        if (!self)
            co_return;
        if (!opened) {
            Q_EMIT closeRequested();
            co_return;
        }
        if (!opened->json) {
            newDocument(opened->title.value_or(newTitle));
            m_savedId.reset();
        } else if (DiagramKindX::looksLikeDocument(m_kind, *opened->json) && takeDocument(*opened->json)) {
            m_savedId = opened->id;
        } else {
            // A saved file of the wrong shape: say so, then let the user choose again (another
            // file, or a new document) rather than show an empty board that looks opened.
            showLoadFailure();
            continue;
        }
        break;
    }
    markClean();
    m_ready = true;
    documentChanged();
    Q_EMIT documentOpened();
}

bool DiagramEditorScreenModel::openJson(const QString &json, const QString &savedId)
{
    const auto parsed = parseJson(json);
    if (!parsed || !takeDocument(*parsed)) {
        showLoadFailure();
        return false;
    }
    m_savedId = savedId.isEmpty() ? std::nullopt : std::optional(savedId);
    markClean();
    m_ready = true;
    documentChanged();
    Q_EMIT documentOpened();
    return true;
}

QString DiagramEditorScreenModel::documentJson() const
{
    return QString::fromStdString(documentToJson().dump());
}

void DiagramEditorScreenModel::save()
{
    if ((viewOnly() && !viewOnlyKeepsFrame()) || m_saving)
        return;
    runDetached(saveTask(), QStringLiteral("DiagramEditorScreenModel.save"));
}

QCoro::Task<void> DiagramEditorScreenModel::saveTask()
{
    QPointer<DiagramEditorScreenModel> self(this);
    setSaving(true);
    QString title = documentTitle();
    if (!m_savedId) {
        const auto name = co_await promptDiagramName(m_page, title);
        if (!self)
            co_return;
        if (!name) {
            setSaving(false);
            co_return;
        }
        title = *name;
    }
    Json document = documentToJson();
    document["title"] = title.toStdString();
    // A failed save keeps the saved id and title: the next save goes to the same file.
    try {
        const QString id = co_await DiagramStore::save(document, m_savedId, m_kind, title);
        if (!self)
            co_return;
        m_savedId = id;
        // Naming the document on its first save is no edit to undo.
        setDocumentTitle(title);
        markClean();
        toast(LocalizedText{QStringLiteral("Gespeichert: "), QStringLiteral("Saved: "), QStringLiteral("Guardado: ")}
              + title);
        setSaving(false);
        documentChanged();
        Q_EMIT saved(id);
    } catch (const DiagramFileError &e) {
        if (!self)
            co_return;
        setSaving(false);
        toast(e.message());
    } catch (const std::exception &) {
        if (!self)
            co_return;
        setSaving(false);
        toast({QStringLiteral("Das Diagramm konnte nicht gespeichert werden."),
               QStringLiteral("The diagram could not be saved."), QStringLiteral("No se pudo guardar el diagrama.")});
    }
}

void DiagramEditorScreenModel::markClean()
{
    m_cleanJson = documentToJson().dump();
}

bool DiagramEditorScreenModel::hasUnsavedChanges() const
{
    if (!m_ready || viewOnly() || m_exam)
        return false;
    return documentToJson().dump() != m_cleanJson;
}

void DiagramEditorScreenModel::notePracticeDone()
{
    // A practice task that is done (solved, or its solution shown) leaves nothing to lose as it
    // stands then; what is drawn afterwards would be lost.
    const bool done = m_session->solved() || m_session->solutionRevealed();
    if (done && !m_practiceDone)
        markClean();
    m_practiceDone = done;
}

void DiagramEditorScreenModel::saveAndClose()
{
    if (!freeEditing() || m_saving)
        return;
    runDetached(saveAndCloseTask(), QStringLiteral("DiagramEditorScreenModel.saveAndClose"));
}

QCoro::Task<void> DiagramEditorScreenModel::saveAndCloseTask()
{
    QPointer<DiagramEditorScreenModel> self(this);
    co_await saveTask();
    if (self && !self->hasUnsavedChanges())
        Q_EMIT self->closeRequested();
}

void DiagramEditorScreenModel::setSaving(bool saving)
{
    if (m_saving == saving)
        return;
    m_saving = saving;
    Q_EMIT changed();
}

void DiagramEditorScreenModel::exportPdf()
{
    if (!canExportPdf())
        return;
    runDetached(exportDiagramPdfFromScreen(m_page, pdfContent(), pdfFileName(), documentTitle()),
                QStringLiteral("DiagramEditorScreenModel.exportPdf"));
}

RowListModel *DiagramEditorScreenModel::elementList(const QStringList &roles)
{
    return new RowListModel(roles, QStringLiteral("id"), this);
}

QStringList DiagramEditorScreenModel::portOwners(const QString &selectedId, const QString &dragSourceId) const
{
    QStringList owners;
    for (const QString &id : {m_hoveredId, selectedId, dragSourceId})
        if (!id.isEmpty() && !owners.contains(id))
            owners << id;
    return owners;
}

std::optional<QPointF> DiagramEditorScreenModel::dropPoint(const QVariant &at)
{
    if (at.isValid() && !at.isNull())
        return at.toPointF();
    return std::nullopt;
}

QRectF DiagramEditorScreenModel::addedFootprint(const QList<QRectF> &before) const
{
    QRectF added;
    QList<QRectF> unmatched = before;
    for (const QRectF &box : pressBoxes())
        if (!unmatched.removeOne(box))
            added = added.united(box);
    return added;
}

void DiagramEditorScreenModel::moveToRoom(const QString &id, const QList<QRectF> &before,
                                          const std::function<void(const QString &, QPointF)> &move)
{
    const QRectF start = addedFootprint(before);
    if (start.isEmpty())
        return;
    // Kept a grid step apart, so that the two read as two; searched ring by ring in grid steps
    // around the drop, the nearest free places of a ring first. An editor may keep an element
    // from a place (an actor stays outside the system's frame), so each place is checked where
    // the move really took the element.
    constexpr double gap = kDiagramGridSize;
    constexpr int rings = 60, tries = 64;
    const auto free = [&](const QRectF &box) {
        const QRectF padded = box.adjusted(-gap, -gap, gap, gap);
        return box.left() >= 0 && box.top() >= 0
            && std::none_of(before.begin(), before.end(), [&](const QRectF &b) { return diagramBoxesOverlap(padded, b); });
    };
    if (free(start))
        return;
    // Where the element's boxes are after the last move.
    QRectF at = start;
    int tried = 0;
    for (int ring = 1; ring <= rings && tried < tries; ++ring) {
        QList<QPointF> places;
        for (int i = -ring; i <= ring; ++i)
            for (const QPointF step : {QPointF(i, -ring), QPointF(i, ring), QPointF(-ring, i), QPointF(ring, i)})
                if (free(start.translated(step * gap)) && !places.contains(step * gap))
                    places.append(step * gap);
        std::sort(places.begin(), places.end(), [](QPointF a, QPointF b) {
            return QPointF::dotProduct(a, a) < QPointF::dotProduct(b, b);
        });
        for (const QPointF delta : places) {
            if (++tried > tries)
                return;
            move(id, start.topLeft() + delta - at.topLeft());
            at = addedFootprint(before);
            if (free(at))
                return;
        }
    }
}

void DiagramEditorScreenModel::showAdded(const QList<QRectF> &before)
{
    const QRectF added = addedFootprint(before);
    if (added.isEmpty())
        return;
    // With its port dots, which stand out from a box by up to a grid step.
    constexpr double dots = kDiagramGridSize;
    if (const std::optional<QRectF> shown = diagramViewToShow(view(), {added.adjusted(-dots, -dots, dots, dots)}))
        Q_EMIT addedOutOfView(shown->topLeft());
}

void DiagramEditorScreenModel::setHoveredId(const QString &id)
{
    if (m_hoveredId == id)
        return;
    m_hoveredId = id;
    hoveredChanged();
    Q_EMIT hoveredIdChanged();
}

void DiagramEditorScreenModel::noteBoard()
{
    // The board's view area is being read into setView(): its edges move after that. Only the
    // part of the drawing on screen changed, not the drawing.
    if (m_settingView) {
        QMetaObject::invokeMethod(this, &DiagramEditorScreenModel::noteExtent, Qt::QueuedConnection);
        return;
    }
    m_drawingBounds.reset();
    noteExtent();
}

void DiagramEditorScreenModel::noteExtent()
{
    const QRectF extent = boardExtent();
    if (extent == m_boardExtent)
        return;
    m_boardExtent = extent;
    Q_EMIT boardChanged();
}

QRectF DiagramEditorScreenModel::drawingBounds() const
{
    if (!m_drawingBounds)
        m_drawingBounds = diagramDrawingBounds(boardRects() + lineRects());
    return *m_drawingBounds;
}

QVariantMap DiagramEditorScreenModel::viewToShow(const QRectF &view, bool opened, qreal scale) const
{
    // A task's board is fitted anew even where the view holds all of it: the view left by the
    // task before may reach past this board's edge (no grid there), or show an empty one from
    // its middle.
    if (opened && exercisePage())
        return view.isEmpty() ? QVariantMap() : QVariantMap{{QStringLiteral("fit"), drawingBounds()}};
    if (view.isEmpty())
        return {};
    const QList<QRectF> rects = boardRects();
    const QList<QRectF> lines = lineRects();
    const QRectF drawing = diagramDrawingBounds(rects + lines);
    if (!opened && !diagramFitsView(view.size(), drawing) && scale > 0) {
        // A new layout larger than the view is seen whole, zoomed out as far as names still
        // read; one larger still at that scale, so that as much of it shows as can be read.
        if (diagramFitScale(view.size() * scale, drawing) >= kDiagramReadableScale)
            return QVariantMap{{QStringLiteral("fit"), drawing}};
        const qreal readable = std::min<qreal>(scale, kDiagramReadableScale);
        const QRectF zoomed(view.topLeft(), view.size() * (scale / readable));
        const QRectF shown = diagramViewToShow(zoomed, rects, lines).value_or(zoomed);
        return QVariantMap{{QStringLiteral("from"), shown.topLeft()}, {QStringLiteral("scale"), readable}};
    }
    // An opened drawing larger than the view stays where the view shows some of it already.
    if (opened && !diagramFitsView(view.size(), drawing)
        && std::any_of(rects.begin(), rects.end(), [&view](const QRectF &r) { return view.intersects(r.normalized()); }))
        return {};
    const std::optional<QRectF> shown = diagramViewToShow(view, rects, lines);
    return shown ? QVariantMap{{QStringLiteral("from"), shown->topLeft()}} : QVariantMap();
}

QRectF DiagramEditorScreenModel::chipRect(QPointF centre, const QString &text)
{
    const QSizeF size = diagramLineChipSize(text);
    return QRectF(centre - QPointF(size.width(), size.height()) / 2, size);
}

QList<QRectF> DiagramEditorScreenModel::chipRects(const RowListModel &rows, const QString &textRole)
{
    QList<QRectF> rects;
    for (const QVariantMap &row : rows.rows())
        if (const QString text = row.value(textRole).toString(); !text.isEmpty())
            rects.append(chipRect(QPointF(row.value(QStringLiteral("placeX")).toDouble(),
                                          row.value(QStringLiteral("placeY")).toDouble()), text));
    return rects;
}

QRectF DiagramEditorScreenModel::routeBox(const QList<QPointF> &route)
{
    return QPolygonF(route).boundingRect();
}

QList<QRectF> DiagramEditorScreenModel::lineRectsOf(const QList<QList<QPointF>> &routes, const RowListModel &labels,
                                                    const QString &textRole)
{
    QList<QRectF> rects = chipRects(labels, textRole);
    for (const QList<QPointF> &route : routes)
        rects.append(routeBox(route));
    return rects;
}

bool DiagramEditorScreenModel::onElement(QPointF point) const
{
    const QList<QRectF> boxes = pressBoxes();
    return std::any_of(boxes.begin(), boxes.end(), [point](const QRectF &box) { return box.contains(point); });
}

void DiagramEditorScreenModel::setView(const QRectF &view)
{
    const DiagramShownArea::Change change = m_shown.setView(view);
    if (change != DiagramShownArea::Change::none)
        Q_EMIT viewChanged();
    // Most pan steps stay inside the shown area, and then no row changes.
    if (change == DiagramShownArea::Change::area) {
        const QScopedValueRollback settingView(m_settingView, true);
        refreshElements();
        // Line layers that keep only the lines near the view take the new area.
        Q_EMIT drawingChanged();
    }
}

void DiagramEditorScreenModel::closeDialogs()
{
    if (!m_page || !m_page->window())
        return;
    for (QObject *child : m_page->window()->findChildren<QObject *>(Qt::FindDirectChildrenOnly)) {
        const QVariant opener = child->property("opener");
        if (opener.isValid() && opener.value<QObject *>() == m_page.data() && child->property("visible").toBool())
            QMetaObject::invokeMethod(child, "close");
    }
}

DiagramEditorLineLayer::DiagramEditorLineLayer(QQuickItem *parent) : LineLayerItem(parent)
{
    connect(this, &DiagramEditorLineLayer::settingsChanged, this, [this] { refresh(); });
}

void DiagramEditorLineLayer::setLines(QList<LineDrawing> lines)
{
    LineLayerItem::setLines(m_model ? m_model->shownLines(std::move(lines)) : std::move(lines));
}

void DiagramEditorLineLayer::setModel(DiagramEditorScreenModel *model)
{
    if (m_model == model)
        return;
    if (m_model)
        disconnect(m_model, nullptr, this, nullptr);
    m_model = model;
    if (m_model)
        connect(m_model, &DiagramEditorScreenModel::drawingChanged, this, [this] { refresh(); });
    Q_EMIT settingsChanged();
}

void DiagramEditorScreenModel::startPortDrag(const QString &elementId, const QString &side, double along)
{
    beginPortDrag(elementId, side, along);
    documentChanged();
}

void DiagramEditorScreenModel::updateDrag(QPointF point)
{
    followDrag(point);
    // Only the rubber line follows the pointer: the element lists stay.
    Q_EMIT changed();
}

QVariantMap DiagramEditorScreenModel::endPortDrag(QPointF point)
{
    QVariantMap request = dropPortDrag(point);
    documentChanged();
    return request;
}
