/*
 * Turns a diagram document and a kind key into the name of an editor screen and the properties it
 * starts with, either for embedding from QML or as a pushed route. For embedding, the loosely
 * typed arguments are first reduced to JSON text and id sets, then the kind selects a row of the
 * editor table, and finally the registered URL is added. The pushed route skips the table, so an
 * unknown kind goes to the navigator unchecked. Nothing is kept between calls: the methods are
 * static and the table is constant.
 */
#include "modules/instructor/screens/review/diagram_solution_viewer.h"

#include "app_navigator.h"
#include "screen_registry.h"
#include "utils/json_util.h"

#include <QColor>

#include <algorithm>
#include <nlohmann/json.hpp>

const QString DiagramSolutionViewer::kRoute = QStringLiteral("DiagramSolutionPage");
const QColor DiagramSolutionViewer::kMissingColor = QColor(0xB7, 0x1C, 0x1C);
const QColor DiagramSolutionViewer::kExtraColor = QColor(0xE6, 0x51, 0x00);

namespace {

struct Editor {
    const char *keys[2];
    const char *screen;
    // The editor's names of its two highlight lists; none: it takes only the colour.
    const char *nodeIds;
    const char *linkIds;
};

constexpr Editor kEditors[] = {
    {{"umlClass", "class"}, "ClassDiagramScreen", "highlightClassIds", "highlightRelationIds"},
    {{"umlUseCase", "useCase"}, "UseCaseDiagramScreen", "highlightNodeIds", "highlightLinkIds"},
    {{"umlSequence", "sequence"}, "SequenceDiagramScreen", "highlightNodeIds", "highlightLinkIds"},
    {{"umlActivity", "activity"}, "ActivityDiagramScreen", "highlightNodeIds", "highlightLinkIds"},
    {{"bpmn", nullptr}, "BpmnDiagramScreen", "highlightNodeIds", "highlightLinkIds"},
    {{"epk", nullptr}, "EpkDiagramScreen", "highlightNodeIds", "highlightLinkIds"},
    {{"umlState", "state"}, "StateDiagramScreen", nullptr, nullptr},
    {{"erDiagram", "er"}, "ErDiagramScreen", "highlightNodeIds", "highlightLinkIds"},
    {{"relModel", "rel"}, "RelModelScreen", "highlightNodeIds", "highlightLinkIds"},
};

// Rows with a single key hold a null second entry. Without the null check it would compare as an
// empty string, and an empty key would select the bpmn row. The result points into the constant
// table and stays valid.
const Editor *editorFor(const QString &key)
{
    for (const Editor &e : kEditors) {
        for (const char *k : e.keys) {
            if (k && key == QLatin1String(k))
                return &e;
        }
    }
    return nullptr;
}

// A QSet has no defined iteration order, so sorting makes equal sets give equal lists.
QStringList sorted(const QSet<QString> &ids)
{
    QStringList list(ids.begin(), ids.end());
    std::sort(list.begin(), list.end());
    return list;
}

// A missing key yields an empty set, and repeated ids collapse into one.
QSet<QString> idSet(const QVariantMap &map, const QString &key)
{
    const QStringList list = map.value(key).toStringList();
    return {list.begin(), list.end()};
}

} // namespace

std::optional<DiagramSolutionViewer::View> DiagramSolutionViewer::pageForKind(const QString &document,
                                                                              const QString &kindKey,
                                                                              const std::optional<DiagramDiffHighlight> &diff,
                                                                              bool forSolution, bool hostOwnsZoom)
{
    const Editor *editor = editorFor(kindKey);
    if (!editor)
        return std::nullopt;
    View view;
    view.screen = QString::fromLatin1(editor->screen);
    QVariantMap &p = view.properties;
    p[QStringLiteral("fixedJson")] = document;
    p[QStringLiteral("exam")] = false;
    p[QStringLiteral("practice")] = false;
    // The view is part of the page around it, never a page to go back from.
    p[QStringLiteral("showBack")] = false;
    // Without a difference the colour property is left out altogether, not set to a neutral value.
    if (diff)
        p[QStringLiteral("highlightColor")] = forSolution ? kMissingColor : kExtraColor;
    // The state editor leaves here, so it gets neither id lists nor hostOwnsZoom, whatever the
    // caller passed.
    if (!editor->nodeIds)
        return view;
    // The lists are set even without a difference, then empty. With missing nodes {n3, n1} and
    // extra nodes {n7}, the solution side gets [n1, n3] and the student side [n7].
    p[QString::fromLatin1(editor->nodeIds)] = diff ? sorted(forSolution ? diff->missingNodeIds : diff->extraNodeIds) : QStringList();
    p[QString::fromLatin1(editor->linkIds)] = diff ? sorted(forSolution ? diff->missingLinkIds : diff->extraLinkIds) : QStringList();
    p[QStringLiteral("hostOwnsZoom")] = hostOwnsZoom;
    if (view.screen == u"ClassDiagramScreen")
        p[QStringLiteral("designPatterns")] = false;
    if (view.screen == u"ActivityDiagramScreen") {
        p[QStringLiteral("bpmnNotation")] = false;
        p[QStringLiteral("epkNotation")] = false;
    }
    return view;
}

QString DiagramSolutionViewer::documentText(const QVariant &document)
{
    // Text passes through unparsed, so malformed JSON reaches the editor unchanged; a map is
    // serialised to compact JSON.
    if (document.typeId() == QMetaType::QString)
        return document.toString();
    if (document.typeId() == QMetaType::QVariantMap || document.canConvert<QVariantMap>())
        return QString::fromUtf8(json::dumpCompact(json::fromVariantMap(document.toMap())));
    return {};
}

QVariantMap DiagramSolutionViewer::toVariant(const std::optional<View> &view)
{
    if (!view)
        return {};
    // A screen without a registered URL gives the same empty map as an unknown kind, so QML has
    // one case to test.
    const std::optional<QUrl> url = ScreenRegistry::urlOf(view->screen);
    if (!url)
        return {};
    return {{QStringLiteral("url"), *url}, {QStringLiteral("screen"), view->screen},
            {QStringLiteral("properties"), view->properties}};
}

QVariantMap DiagramSolutionViewer::viewFor(const QVariant &document, const QString &kindKey, const QVariant &diff,
                                           bool forSolution, bool hostOwnsZoom)
{
    std::optional<DiagramDiffHighlight> highlight;
    // The default argument is an invalid variant and means no difference. An empty map does count
    // as one: the colour is set and the lists stay empty.
    if (diff.canConvert<QVariantMap>() && !diff.isNull()) {
        const QVariantMap m = diff.toMap();
        highlight = DiagramDiffHighlight{idSet(m, QStringLiteral("missingNodeIds")), idSet(m, QStringLiteral("missingLinkIds")),
                                         idSet(m, QStringLiteral("extraNodeIds")), idSet(m, QStringLiteral("extraLinkIds"))};
    }
    return toVariant(pageForKind(documentText(document), kindKey, highlight, forSolution, hostOwnsZoom));
}

bool DiagramSolutionViewer::open(const QString &document, const QString &kindKey, const QString &title)
{
    return AppNavigator::instance()->push(kRoute, {{QStringLiteral("document"), document},
                                                   {QStringLiteral("kindKey"), kindKey},
                                                   {QStringLiteral("title"), title}});
}

bool DiagramSolutionViewer::open(const QVariant &document, const QString &kindKey, const QString &title)
{
    // documentText returns a QString, which selects the other overload, so this does not call
    // itself.
    return open(documentText(document), kindKey, title);
}
