#include "modules/diagramme/screens/class_diagram_screen.h"

#include "modules/diagramme/models/class_card.h"
#include "modules/diagramme/models/class_check.h"
#include "modules/diagramme/models/class_exercise.h"
#include "modules/diagramme/models/class_member_suggestions.h"
#include "modules/diagramme/services/class_code_generator.h"
#include "modules/diagramme/services/class_diagram_pdf.h"
#include "modules/diagramme/services/class_relation_painter.h"
#include "modules/diagramme/services/uml_relation_icon_painter.h"
#include "modules/diagramme/widgets/diagram_pdf_export_ui.h"
#include "modules/diagramme/services/diagram_store.h"
#include "modules/diagramme/widgets/diagram_board_items.h"
#include "modules/diagramme/widgets/diagram_files_dialogs.h"
#include "l10n/app_localizations.h"
#include "providers/app_l10n.h"
#include "modules/instructor/services/instructor_exam.h"
#include "services/store_rating_prompt.h"
#include "utils/run_detached.h"
#include "widgets/account_dialogs.h"
#include "widgets/screen_support.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QJsonDocument>
#include <QPainter>
#include <QQuickWindow>

namespace {

using Json = nlohmann::ordered_json;

constexpr ClassRelationKind kOfferedKinds[] = {ClassRelationKind::association, ClassRelationKind::aggregation,
                                               ClassRelationKind::composition, ClassRelationKind::inheritance,
                                               ClassRelationKind::dependency};

QString lang()
{
    return AppL10n::instance()->language();
}

QString cardIconName(ClassCardContent::Icon icon)
{
    switch (icon) {
    case ClassCardContent::Icon::interface: return QStringLiteral("data_object");
    case ClassCardContent::Icon::abstractClass: return QStringLiteral("category");
    case ClassCardContent::Icon::plainClass: break;
    }
    return QStringLiteral("crop_square");
}

QVariantList cardRows(const QList<ClassCardRow> &rows)
{
    QVariantList out;
    for (const ClassCardRow &r : rows)
        out.append(QVariantMap{{QStringLiteral("symbol"), r.symbol},
                               {QStringLiteral("signature"), r.signature},
                               {QStringLiteral("type"), r.type},
                               {QStringLiteral("italic"), r.italic}});
    return out;
}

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

QVariantMap memberToMap(const ClassMember &m)
{
    QVariantList params;
    for (const auto &p : m.parameters)
        params.append(QVariantMap{{QStringLiteral("name"), p.name}, {QStringLiteral("type"), p.type}});
    return {{QStringLiteral("name"), m.name},
            {QStringLiteral("type"), m.type},
            {QStringLiteral("kind"), classEnumName(m.kind)},
            {QStringLiteral("visibility"), classEnumName(m.visibility)},
            {QStringLiteral("isAbstract"), m.isAbstract},
            {QStringLiteral("parameters"), params}};
}

ClassMember memberFromMap(const QVariantMap &map)
{
    ClassMember m;
    m.name = map.value(QStringLiteral("name")).toString().trimmed();
    m.type = map.value(QStringLiteral("type")).toString().trimmed();
    m.kind = map.value(QStringLiteral("kind")).toString() == QLatin1String("method") ? ClassMemberKind::method
                                                                                      : ClassMemberKind::attribute;
    const QString vis = map.value(QStringLiteral("visibility")).toString();
    for (auto v : {ClassVisibility::public_, ClassVisibility::private_, ClassVisibility::protected_,
                   ClassVisibility::package_})
        if (classEnumName(v) == vis)
            m.visibility = v;
    m.isAbstract = map.value(QStringLiteral("isAbstract")).toBool();
    for (const QVariant &p : map.value(QStringLiteral("parameters")).toList()) {
        const QVariantMap pm = p.toMap();
        MethodParameter param{pm.value(QStringLiteral("name")).toString().trimmed(),
                              pm.value(QStringLiteral("type")).toString().trimmed()};
        if (!param.name.isEmpty() || !param.type.isEmpty())
            m.parameters.append(param);
    }
    return m;
}

std::optional<ClassPortSide> sideFromName(const QString &name)
{
    for (auto s : {ClassPortSide::n, ClassPortSide::e, ClassPortSide::s, ClassPortSide::w})
        if (classEnumName(s) == name)
            return s;
    return std::nullopt;
}

QVariantList membersToList(const QList<ClassMember> &members)
{
    QVariantList out;
    for (const auto &m : members)
        out.append(memberToMap(m));
    return out;
}

QStringList sorted(const QSet<QString> &ids)
{
    QStringList out(ids.begin(), ids.end());
    out.sort();
    return out;
}

} // namespace

ClassDiagramScreenModel::ClassDiagramScreenModel(QObject *parent)
    : QObject(parent), m_session(new DiagramPracticeSession(diagramPracticeKindKey(DiagramPracticeKind::classDiagram), this))
{
    connect(m_session, &DiagramPracticeSession::changed, this, &ClassDiagramScreenModel::changed);
    connect(this, &ClassDiagramScreenModel::highlightChanged, this, &ClassDiagramScreenModel::changed);
}

void ClassDiagramScreenModel::setPage(QQuickItem *page)
{
    if (m_page == page)
        return;
    m_page = page;
    m_session->setPage(page);
    Q_EMIT pageChanged();
}

void ClassDiagramScreenModel::setFixedJson(const QVariant &json)
{
    m_fixedJson = json;
    Q_EMIT pageChanged();
}

void ClassDiagramScreenModel::toast(const LocalizedText &text) const
{
    if (isShown(m_page))
        ScreenSupport::toast(text);
}

void ClassDiagramScreenModel::showLoadFailure() const
{
    toast({QStringLiteral("Das Diagramm konnte nicht geladen werden: Es ist kein Klassendiagramm."),
           QStringLiteral("The diagram could not be loaded: it is not a class diagram."),
           QStringLiteral("No se pudo cargar el diagrama: no es un diagrama de clases.")});
}

void ClassDiagramScreenModel::boot()
{
    if (m_fixedJson.isValid() && !m_fixedJson.isNull()) {
        m_editor = ClassDiagramEditor(true);
        const auto json = parseJson(m_fixedJson);
        // A fixed document that is not a class diagram shows an empty board instead of failing.
        if (auto doc = json ? ClassDiagramDocument::tryFromJson(*json) : std::nullopt)
            m_editor.setDocument(*doc);
        else
            showLoadFailure();
        m_ready = true;
        Q_EMIT changed();
        return;
    }
    if (m_exam) {
        bootExam();
        return;
    }
    if (m_practice) {
        loadPractice();
        return;
    }
    runDetached(bootTask(), QStringLiteral("ClassDiagramScreenModel.boot"));
}

std::optional<InstructorDifficulty> ClassDiagramScreenModel::givenDifficulty() const
{
    return instructorDifficultyFromName(m_difficulty);
}

void ClassDiagramScreenModel::takeExercise(const DiagramExerciseSpec &spec)
{
    m_prompt = spec.prompt;
    m_editor.setDocument(ClassDiagramDocument::fromJson(spec.startJson));
    m_solution = ClassDiagramDocument::fromJson(spec.expectedJson);
    m_ready = true;
}

void ClassDiagramScreenModel::bootExam()
{
    SeededRandom random(m_seed.isValid() && !m_seed.isNull() ? m_seed.toLongLong() : 0);
    try {
        const auto title = m_scenarioTitle.isEmpty() ? std::nullopt : std::optional(m_scenarioTitle);
        takeExercise(ClassDiagramExerciseGenerator::generate(random, givenDifficulty(), {}, title, m_designPatterns));
    } catch (const std::exception &e) {
        // An unreadable catalogue leaves an empty board whose answer is {"ok": false}.
        qDebug().noquote() << "class diagram exam task could not be generated:" << e.what();
        m_ready = true;
    }
    if (InstructorExamScope *scope = InstructorExamScope::maybeOf(m_page.data())) {
        if (InstructorExamController *controller = scope->controller()) {
            QPointer<ClassDiagramScreenModel> self(this);
            controller->setCollector([self]() -> std::optional<QString> {
                if (!self)
                    return std::nullopt;
                return self->examAnswer();
            });
        }
    }
    Q_EMIT changed();
}

void ClassDiagramScreenModel::loadPractice()
{
    SeededRandom random = m_seed.isValid() && !m_seed.isNull() ? SeededRandom(m_seed.toLongLong())
                                                                : SeededRandom::fromClock();
    const auto difficulty = givenDifficulty();
    m_session->setDifficulty(m_designPatterns ? std::optional(InstructorDifficulty::hard) : difficulty);
    try {
        const DiagramExerciseSpec spec = ClassDiagramExerciseGenerator::generate(
            random, difficulty, m_session->recentTitles().asSet(), std::nullopt, m_designPatterns);
        takeExercise(spec);
        m_session->begin(m_solution->title);
    } catch (const std::exception &e) {
        qDebug().noquote() << "class diagram exercise could not be generated:" << e.what();
        toast({QStringLiteral("Die Aufgabe konnte nicht erstellt werden."),
               QStringLiteral("The exercise could not be created."), QStringLiteral("No se pudo crear el ejercicio.")});
        m_ready = true;
    }
    Q_EMIT changed();
}

QString ClassDiagramScreenModel::examAnswer() const
{
    if (!m_solution)
        return instructorExamOk();
    return ClassDiagramExerciseChecker::instructorPayload(*m_solution, m_editor.document());
}

void ClassDiagramScreenModel::practiceCheck()
{
    if (!m_practice || !m_solution || viewOnly())
        return;
    runDetached(m_session->handleCheck(ClassDiagramExerciseChecker::check(*m_solution, m_editor.document())),
                QStringLiteral("ClassDiagramScreenModel.practiceCheck"));
}

void ClassDiagramScreenModel::nextExercise()
{
    if (!m_practice || viewOnly() || !isShown(m_page))
        return;
    loadPractice();
}

QString ClassDiagramScreenModel::solutionJson() const
{
    return m_solution ? QString::fromStdString(m_solution->toJson().dump()) : QString();
}

QStringList ClassDiagramScreenModel::missingClassIds() const
{
    if (!m_solution)
        return {};
    return sorted(ClassDiagramExerciseChecker::diffHighlight(*m_solution, m_editor.document()).missingNodeIds);
}

QStringList ClassDiagramScreenModel::missingRelationIds() const
{
    if (!m_solution)
        return {};
    return sorted(ClassDiagramExerciseChecker::diffHighlight(*m_solution, m_editor.document()).missingLinkIds);
}

QSet<QString> ClassDiagramScreenModel::highlightedRelations() const
{
    return QSet<QString>(m_highlightRelationIds.begin(), m_highlightRelationIds.end());
}

std::optional<QColor> ClassDiagramScreenModel::highlightColorOrDefault() const
{
    return m_highlightColor.isValid() ? m_highlightColor : QColor(0xC62828);
}

void ClassDiagramScreenModel::noteElementAdded() const
{
    runDetached(StoreRatingPrompt::noteDiagramElementAdded(), QStringLiteral("StoreRatingPrompt.noteDiagramElementAdded"));
}

QStringList ClassDiagramScreenModel::addClassSuggestions(bool isInterface) const
{
    const ClassDiagramDocument *solution = m_solution ? &*m_solution : nullptr;
    const QStringList missing = ClassSuggestions::missingClassNames(solution, m_editor.document(), isInterface);
    return missing.isEmpty() ? ClassSuggestions::classNames(solution) : missing;
}

void ClassDiagramScreenModel::addNamedClass(const QString &name, bool isInterface, const QVariant &at)
{
    const QString trimmed = name.trimmed();
    if (trimmed.isEmpty() || viewOnly())
        return;
    std::optional<QPointF> point;
    if (at.isValid() && !at.isNull())
        point = at.toPointF();
    const UmlClass *match = ClassSuggestions::matchingClass(m_solution ? &*m_solution : nullptr, trimmed);
    if (!m_editor.addClass(isInterface, trimmed, point, match).isEmpty())
        noteElementAdded();
    Q_EMIT changed();
}

QStringList ClassDiagramScreenModel::classNameSuggestions() const
{
    return ClassSuggestions::classNames(m_solution ? &*m_solution : nullptr);
}

QStringList ClassDiagramScreenModel::memberNameSuggestions(const QString &className) const
{
    return ClassSuggestions::memberNames(m_solution ? &*m_solution : nullptr, className);
}

QVariantList ClassDiagramScreenModel::takeOverMember(const QVariantList &members, const QString &label) const
{
    QList<ClassMember> working;
    for (const QVariant &m : members)
        working.append(memberFromMap(m.toMap()));
    ClassSuggestions::takeOverMember(m_solution ? &*m_solution : nullptr, working, label);
    return membersToList(working);
}

QVariantList ClassDiagramScreenModel::addMember(const QVariantList &members, const QString &kind) const
{
    QList<ClassMember> working;
    for (const QVariant &m : members)
        working.append(memberFromMap(m.toMap()));
    ClassDiagramEditor::addDialogMember(working, kind == QLatin1String("method") ? ClassMemberKind::method
                                                                               : ClassMemberKind::attribute);
    return membersToList(working);
}

QVariantList ClassDiagramScreenModel::keptParameters(const QVariantList &rows) const
{
    QList<MethodParameter> params;
    for (const QVariant &row : rows) {
        const QVariantMap map = row.toMap();
        params.append({map.value(QStringLiteral("name")).toString(), map.value(QStringLiteral("type")).toString()});
    }
    QVariantList out;
    for (const auto &p : ClassSuggestions::keptParameters(params))
        out.append(QVariantMap{{QStringLiteral("name"), p.name}, {QStringLiteral("type"), p.type}});
    return out;
}

QString ClassDiagramScreenModel::parameterSummary(const QVariantList &rows) const
{
    QStringList parts;
    for (const QVariant &row : rows) {
        const QVariantMap map = row.toMap();
        const QString text = MethodParameter{map.value(QStringLiteral("name")).toString(),
                                             map.value(QStringLiteral("type")).toString()}
                                 .display();
        if (!text.isEmpty())
            parts << text;
    }
    return parts.join(QStringLiteral(", "));
}

QCoro::Task<void> ClassDiagramScreenModel::bootTask()
{
    QPointer<ClassDiagramScreenModel> self(this);
    const QString newTitle = chooseText(lang(), DiagramKindX::localizedLabel(DiagramKind::classDiagram));
    auto opened = co_await showDiagramOpenDialog(m_page, newTitle, DiagramKind::classDiagram);
    if (!self)
        co_return;
    if (!opened) {
        Q_EMIT closeRequested();
        co_return;
    }
    if (!opened->json) {
        ClassDiagramDocument doc;
        doc.title = opened->title.value_or(newTitle);
        m_editor.setDocument(doc);
        m_savedId.reset();
    } else if (auto doc = ClassDiagramDocument::tryFromJson(*opened->json)) {
        m_editor.setDocument(*doc);
        m_savedId = opened->id;
    } else {
        // A saved file of the wrong shape: say so and start a fresh, unsaved diagram.
        showLoadFailure();
        ClassDiagramDocument fresh;
        fresh.title = newTitle;
        m_editor.setDocument(fresh);
        m_savedId.reset();
    }
    m_ready = true;
    Q_EMIT changed();
}

bool ClassDiagramScreenModel::openJson(const QString &json, const QString &savedId)
{
    const auto parsed = parseJson(json);
    auto doc = parsed ? ClassDiagramDocument::tryFromJson(*parsed) : std::nullopt;
    if (!doc) {
        showLoadFailure();
        return false;
    }
    m_editor.setDocument(*doc);
    m_savedId = savedId.isEmpty() ? std::nullopt : std::optional(savedId);
    m_ready = true;
    Q_EMIT changed();
    return true;
}

QString ClassDiagramScreenModel::documentJson() const
{
    return QString::fromStdString(m_editor.document().toJson().dump());
}

QVariantList ClassDiagramScreenModel::classes() const
{
    QVariantList out;
    const auto &doc = m_editor.document();
    const QString selected = selectedClassId();
    const QString drag = dragSourceId();
    for (const auto &c : doc.classes) {
        const QRectF r = c.rect();
        const ClassCardContent card = classCardContent(c);
        QVariantList attributes, methods;
        for (const auto &m : c.members) {
            const QString text = classVisibilitySymbol(m.visibility) + QLatin1Char(' ') + m.signatureLabel() + m.typeDisplay();
            if (m.isMethod())
                methods.append(QVariantMap{{QStringLiteral("text"), text},
                                           {QStringLiteral("italic"), m.isAbstract && !c.isInterface}});
            else
                attributes.append(text);
        }
        out.append(QVariantMap{{QStringLiteral("id"), c.id},
                               {QStringLiteral("name"), c.name},
                               {QStringLiteral("x"), r.x()},
                               {QStringLiteral("y"), r.y()},
                               {QStringLiteral("w"), r.width()},
                               {QStringLiteral("h"), r.height()},
                               {QStringLiteral("isInterface"), c.isInterface},
                               {QStringLiteral("isAbstract"), c.isAbstract},
                               {QStringLiteral("selected"), !viewOnly() && (c.id == selected || c.id == drag)},
                               {QStringLiteral("highlighted"), m_highlightClassIds.contains(c.id)},
                               {QStringLiteral("attributes"), attributes},
                               {QStringLiteral("methods"), methods},
                               {QStringLiteral("stereotype"), card.stereotype},
                               {QStringLiteral("icon"), cardIconName(card.icon)},
                               {QStringLiteral("nameItalic"), card.nameItalic},
                               {QStringLiteral("attributeRows"), cardRows(card.attributes)},
                               {QStringLiteral("methodRows"), cardRows(card.methods)},
                               {QStringLiteral("divider"), card.divider}});
    }
    return out;
}

QVariantList ClassDiagramScreenModel::relations() const
{
    QVariantList out;
    const auto &doc = m_editor.document();
    for (const auto &r : doc.relations) {
        const UmlClass *from = doc.classById(r.fromId);
        const UmlClass *to = doc.classById(r.toId);
        if (!from || !to)
            continue;
        out.append(QVariantMap{{QStringLiteral("id"), r.id},
                               {QStringLiteral("fromMult"), r.fromMult.trimmed().isEmpty() ? QString() : r.fromMult},
                               {QStringLiteral("toMult"), r.toMult.trimmed().isEmpty() ? QString() : r.toMult},
                               {QStringLiteral("start"), relationEnd(*from, *to, r.fromSide)},
                               {QStringLiteral("end"), relationEnd(*to, *from, r.toSide)},
                               {QStringLiteral("fromT"), r.fromMultT},
                               {QStringLiteral("fromSide"), r.fromMultSide},
                               {QStringLiteral("toT"), r.toMultT},
                               {QStringLiteral("toSide"), r.toMultSide},
                               {QStringLiteral("selected"), r.id == selectedRelationId()}});
    }
    return out;
}

int ClassDiagramScreenModel::currentKindIndex() const
{
    for (int i = 0; i < 5; ++i)
        if (kOfferedKinds[i] == m_editor.currentKind())
            return i;
    return 0;
}

QVariantList ClassDiagramScreenModel::visibilityEntries() const
{
    QVariantList out;
    for (auto v : {ClassVisibility::public_, ClassVisibility::private_, ClassVisibility::protected_,
                   ClassVisibility::package_}) {
        QString word = classEnumName(v);
        word.chop(1); // the trailing underscore of the stored name
        out.append(QVariantMap{{QStringLiteral("name"), classEnumName(v)},
                               {QStringLiteral("symbol"), classVisibilitySymbol(v)},
                               {QStringLiteral("text"), QString(classVisibilitySymbol(v) + QStringLiteral("  ") + word)}});
    }
    return out;
}

QStringList ClassDiagramScreenModel::kindNames() const
{
    const LocalizedText names[] = {
        {QStringLiteral("Assoziation"), QStringLiteral("Association"), QStringLiteral("Asociación")},
        {QStringLiteral("Aggregation"), QStringLiteral("Aggregation"), QStringLiteral("Agregación")},
        {QStringLiteral("Komposition"), QStringLiteral("Composition"), QStringLiteral("Composición")},
        {QStringLiteral("Vererbung"), QStringLiteral("Inheritance"), QStringLiteral("Herencia")},
        {QStringLiteral("Abhängigkeit"), QStringLiteral("Dependency"), QStringLiteral("Dependencia")},
    };
    QStringList out;
    for (const auto &n : names)
        out << chooseText(lang(), n);
    return out;
}

QSizeF ClassDiagramScreenModel::extent() const
{
    QVariantList rects;
    for (const auto &c : m_editor.document().classes)
        rects.append(c.rect());
    return DiagramBoardModel::extent(rects);
}

void ClassDiagramScreenModel::addClass(const QVariant &isInterface, const QVariant &at)
{
    if (isInterface.typeId() != QMetaType::Bool)
        return;
    const bool iface = isInterface.toBool();
    const LocalizedText word = iface ? LocalizedText{QStringLiteral("ISchnittstelle"), QStringLiteral("IInterface"),
                                                     QStringLiteral("IInterfaz")}
                                     : LocalizedText{QStringLiteral("Klasse"), QStringLiteral("Class"),
                                                     QStringLiteral("Clase")};
    const QString name = chooseText(lang(), word) + QString::number(m_editor.nextDefaultNumber(iface));
    std::optional<QPointF> point;
    if (at.isValid() && !at.isNull())
        point = at.toPointF();
    if (!m_editor.addClass(iface, name, point).isEmpty())
        noteElementAdded();
    Q_EMIT changed();
}

void ClassDiagramScreenModel::selectClass(const QString &id)
{
    m_editor.selectClass(id);
    Q_EMIT changed();
}

bool ClassDiagramScreenModel::pressBoard(QPointF point)
{
    const auto hit = m_editor.hitRelation(point);
    if (hit)
        m_editor.selectRelation(*hit);
    else
        m_editor.clearSelection();
    Q_EMIT changed();
    return hit.has_value();
}

void ClassDiagramScreenModel::selectRelation(const QString &id)
{
    m_editor.selectRelation(id, true);
    Q_EMIT changed();
}

void ClassDiagramScreenModel::chooseKind(int index)
{
    if (index < 0 || index >= 5)
        return;
    m_editor.chooseKind(kOfferedKinds[index]);
    Q_EMIT changed();
}

void ClassDiagramScreenModel::reverseSelected()
{
    m_editor.reverseSelectedRelation();
    Q_EMIT changed();
}

void ClassDiagramScreenModel::deleteSelected()
{
    m_editor.deleteSelected();
    Q_EMIT changed();
}

void ClassDiagramScreenModel::arrange()
{
    if (m_editor.arrange())
        toast({QStringLiteral("Anordnung aktualisiert"), QStringLiteral("Layout updated"),
               QStringLiteral("Diseño actualizado")});
    Q_EMIT changed();
}

void ClassDiagramScreenModel::undo()
{
    m_editor.undo();
    Q_EMIT changed();
}

void ClassDiagramScreenModel::redo()
{
    m_editor.redo();
    Q_EMIT changed();
}

void ClassDiagramScreenModel::beginDrag()
{
    m_editor.remember();
    Q_EMIT changed();
}

void ClassDiagramScreenModel::moveClass(const QString &id, QPointF delta)
{
    m_editor.moveClass(id, delta);
    Q_EMIT changed();
}

void ClassDiagramScreenModel::resizeClass(const QString &id, const QString &edge, QPointF delta)
{
    using E = ClassDiagramEditor::ResizeEdge;
    static const QHash<QString, E> edges{{QStringLiteral("n"), E::n},   {QStringLiteral("e"), E::e},
                                         {QStringLiteral("s"), E::s},   {QStringLiteral("w"), E::w},
                                         {QStringLiteral("ne"), E::ne}, {QStringLiteral("nw"), E::nw},
                                         {QStringLiteral("se"), E::se}, {QStringLiteral("sw"), E::sw}};
    if (!edges.contains(edge))
        return;
    m_editor.resizeClass(id, edges.value(edge), delta);
    Q_EMIT changed();
}

QVariantList ClassDiagramScreenModel::ports(const QString &id) const
{
    QVariantList out;
    const UmlClass *c = m_editor.document().classById(id);
    if (!c || viewOnly())
        return out;
    for (auto s : {ClassPortSide::n, ClassPortSide::e, ClassPortSide::s, ClassPortSide::w})
        out.append(QVariantMap{{QStringLiteral("side"), classEnumName(s)}, {QStringLiteral("point"), classPort(*c, s)}});
    return out;
}

void ClassDiagramScreenModel::startPortDrag(const QString &id, const QString &side)
{
    if (const auto s = sideFromName(side))
        m_editor.startPortDrag(id, *s);
    Q_EMIT changed();
}

void ClassDiagramScreenModel::updatePortDrag(QPointF point)
{
    m_editor.updatePortDrag(point);
    Q_EMIT changed();
}

void ClassDiagramScreenModel::endPortDrag(QPointF point)
{
    m_editor.endPortDrag(point);
    Q_EMIT changed();
}

void ClassDiagramScreenModel::moveMultLabel(const QString &relationId, bool fromLabel, double t, int side)
{
    m_editor.moveMultLabel(relationId, fromLabel, t, side);
    Q_EMIT changed();
}

QVariantMap ClassDiagramScreenModel::classForDialog(const QString &id) const
{
    const UmlClass *c = m_editor.document().classById(id);
    if (!c)
        return {};
    QVariantList members;
    for (const auto &m : c->members)
        members.append(memberToMap(m));
    return {{QStringLiteral("name"), c->name},
            {QStringLiteral("isInterface"), c->isInterface},
            {QStringLiteral("isAbstract"), c->isAbstract},
            {QStringLiteral("members"), members}};
}

void ClassDiagramScreenModel::applyClassDialog(const QString &id, const QVariantMap &result)
{
    ClassDiagramEditor::ClassDialogResult r;
    r.name = result.value(QStringLiteral("name")).toString();
    r.isInterface = result.value(QStringLiteral("isInterface")).toBool();
    r.isAbstract = result.value(QStringLiteral("isAbstract")).toBool();
    for (const QVariant &m : result.value(QStringLiteral("members")).toList())
        r.members.append(memberFromMap(m.toMap()));
    m_editor.applyClassDialog(id, r);
    Q_EMIT changed();
}

QVariantMap ClassDiagramScreenModel::relationForDialog(const QString &id) const
{
    const auto &doc = m_editor.document();
    for (const auto &r : doc.relations) {
        if (r.id != id)
            continue;
        const UmlClass *from = doc.classById(r.fromId);
        const UmlClass *to = doc.classById(r.toId);
        if (!from || !to)
            return {};
        return {{QStringLiteral("fromName"), from->name},
                {QStringLiteral("toName"), to->name},
                {QStringLiteral("fromMult"), r.fromMult},
                {QStringLiteral("toMult"), r.toMult}};
    }
    return {};
}

void ClassDiagramScreenModel::applyRelationDialog(const QString &id, const QString &fromMult, const QString &toMult,
                                                  bool reverse)
{
    m_editor.applyRelationDialog(id, fromMult, toMult, reverse);
    Q_EMIT changed();
}

void ClassDiagramScreenModel::save()
{
    if (viewOnly() || m_saving)
        return;
    runDetached(saveTask(), QStringLiteral("ClassDiagramScreenModel.save"));
}

QCoro::Task<void> ClassDiagramScreenModel::saveTask()
{
    QPointer<ClassDiagramScreenModel> self(this);
    m_saving = true;
    QString title = m_editor.document().title;
    if (!m_savedId) {
        const auto name = co_await promptDiagramName(m_page, title);
        if (!self)
            co_return;
        if (!name) {
            m_saving = false;
            co_return;
        }
        title = *name;
    }
    Json document = m_editor.document().toJson();
    document["title"] = title.toStdString();
    try {
        const QString id = co_await DiagramStore::save(document, m_savedId, DiagramKind::classDiagram, title);
        if (!self)
            co_return;
        m_saving = false;
        m_savedId = id;
        // Naming the document on its first save is no edit to undo.
        m_editor.setTitle(title);
        toast(LocalizedText{QStringLiteral("Gespeichert: "), QStringLiteral("Saved: "), QStringLiteral("Guardado: ")}
              + title);
        Q_EMIT changed();
        Q_EMIT saved(id);
    } catch (const DiagramFileError &e) {
        if (!self)
            co_return;
        m_saving = false;
        toast(e.message());
    } catch (const std::exception &) {
        if (!self)
            co_return;
        m_saving = false;
        toast({QStringLiteral("Das Diagramm konnte nicht gespeichert werden."),
               QStringLiteral("The diagram could not be saved."), QStringLiteral("No se pudo guardar el diagrama.")});
    }
}

void ClassDiagramScreenModel::exportPdf()
{
    if (m_editor.document().classes.isEmpty())
        return;
    runDetached(exportDiagramPdfFromScreen(m_page, buildClassDiagramPdf(m_editor.document()),
                                           QStringLiteral("klassendiagramm"), m_editor.document().title),
                QStringLiteral("ClassDiagramScreenModel.exportPdf"));
}

QString ClassDiagramScreenModel::code(int language) const
{
    if (language < 0 || language > int(ClassCodeLanguage::php))
        language = int(ClassCodeLanguage::java);
    return ClassCodeGenerator::generate(m_editor.document(), ClassCodeLanguage(language));
}

bool ClassDiagramScreenModel::canGenerateCode() const
{
    if (!m_editor.document().classes.isEmpty())
        return true;
    toast({QStringLiteral("Keine Klassen zum Erzeugen."), QStringLiteral("No classes to generate."),
           QStringLiteral("No hay clases para generar.")});
    return false;
}

void ClassDiagramScreenModel::copyCode(const QString &text) const
{
    QGuiApplication::clipboard()->setText(text);
    toast({QStringLiteral("Kopiert"), QStringLiteral("Copied"), QStringLiteral("Copiado")});
}

void ClassDiagramScreenModel::closeDialogs()
{
    if (!m_page || !m_page->window())
        return;
    for (QObject *child : m_page->window()->findChildren<QObject *>(Qt::FindDirectChildrenOnly)) {
        const QVariant opener = child->property("opener");
        if (opener.isValid() && opener.value<QObject *>() == m_page.data() && child->property("visible").toBool())
            QMetaObject::invokeMethod(child, "close");
    }
}

ClassRelationKindIcon::ClassRelationKindIcon(QQuickItem *parent) : QQuickPaintedItem(parent)
{
    setAntialiasing(true);
    setImplicitSize(UmlRelationIconPainter::kSize, UmlRelationIconPainter::kSize);
    connect(this, &ClassRelationKindIcon::kindIndexChanged, this, [this] { update(); });
}

void ClassRelationKindIcon::paint(QPainter *painter)
{
    if (m_kindIndex < 0 || m_kindIndex >= int(std::size(kOfferedKinds)))
        return;
    UmlRelationIconPainter(kOfferedKinds[m_kindIndex]).paint(*painter, size());
}
