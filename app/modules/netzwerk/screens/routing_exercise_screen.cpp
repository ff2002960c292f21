/*
 * Runs an exercise in which entries of a routing table are corrected or filled in, and paints the
 * network plan that goes with it. generateTask() draws the question and creates a text controller
 * for each editable cell, stored in m_fields under the row's index. The view gets these
 * controllers through rows(), and checking, saving and solving read or write the same ones. The
 * check result travels inside the verdict, from where rows() takes it back to tint the table. The
 * plan item reads the exercise's question each time it paints and is told to repaint by
 * taskChanged.
 */
#include "routing_exercise_screen.h"

#include "l10n/localized_text.h"
#include "modules/netzwerk/models/routing_plan.h"
#include "providers/app_l10n.h"

#include <QFont>
#include <QFontMetricsF>
#include <QPainter>

#include <array>
#include <nlohmann/json.hpp>

namespace {

QString lang() { return AppL10n::instance()->language(); }

// Stands in for an empty value, such as a route without a next hop.
const QString kDash = QString(QChar(0x2014));

// A cell without an input and a controller already deleted both read as empty text. Callers can
// therefore treat all four columns alike, although a static route has an input for its next hop
// only.
QString textOf(const QPointer<TextController> &c) { return c ? c->text() : QString(); }

// Does nothing for a cell without an input, which lets restoring and solving write all four
// columns without asking what kind of row it is.
void setTextOf(const QPointer<TextController> &c, const QString &text)
{
    if (c)
        c->setText(text);
}

} // namespace

RoutingExerciseScreenModel::RoutingExerciseScreenModel(QObject *parent)
    : ExerciseScreenModel({QStringLiteral("routing"), ExerciseScoreKind::routing}, parent)
{
    // Forwards base class changes such as a new result, since the tints in rows() depend on it.
    connect(this, &ExerciseScreenModel::changed, this, &RoutingExerciseScreenModel::taskChanged);
    connect(AppL10n::instance(), &AppL10n::changed, this, &RoutingExerciseScreenModel::taskChanged);
}

// The text controllers are children of this object, so QObject deletes them along with it.
RoutingExerciseScreenModel::~RoutingExerciseScreenModel() = default;

QString RoutingExerciseScreenModel::scenarioText() const
{
    return RoutingExerciseGenerator::scenarioText(m_question, lang());
}

QString RoutingExerciseScreenModel::tableHeading() const
{
    return RoutingExerciseGenerator::tableHeading(m_question, lang());
}

QVariantList RoutingExerciseScreenModel::rows() const
{
    // The pointer form of any_cast gives null for an empty or different detail and does not throw.
    // Null here means that the table is shown as unchecked.
    const RoutingCheckResult *checked = result() ? std::any_cast<RoutingCheckResult>(&result()->detail) : nullptr;
    QVariantList out;
    for (int i = 0; i < m_question.rows.size(); ++i) {
        const RoutingTableRow &row = m_question.rows.at(i);
        // A row without inputs yields four null pointers, which reach the view as null.
        const RowFields fields = m_fields.value(i);
        QString tint;
        if (checked) {
            // After a check only judged rows are coloured, as ok or wrong. The hint colour for
            // affected rows belongs to the time before the check and disappears with it.
            if (row.judged())
                tint = checked->rowCorrect.value(i, true) ? QStringLiteral("ok") : QStringLiteral("wrong");
        } else if (row.affected) {
            tint = QStringLiteral("affected");
        }
        out.append(QVariantMap{
            {QStringLiteral("network"), row.network},
            {QStringLiteral("mask"), row.mask},
            {QStringLiteral("iface"), row.iface},
            {QStringLiteral("nextHop"), row.shownNextHop.isEmpty() ? kDash : row.shownNextHop},
            {QStringLiteral("fullEntry"), row.fullEntry},
            {QStringLiteral("editable"), row.judged()},
            {QStringLiteral("networkInput"), QVariant::fromValue(fields.network.data())},
            {QStringLiteral("maskInput"), QVariant::fromValue(fields.mask.data())},
            {QStringLiteral("ifaceInput"), QVariant::fromValue(fields.iface.data())},
            {QStringLiteral("nextHopInput"), QVariant::fromValue(fields.nextHop.data())},
            {QStringLiteral("tint"), tint},
        });
    }
    return out;
}

// Gives null for an unknown column name as well as for a row or cell that has no input.
TextController *RoutingExerciseScreenModel::input(int row, const QString &field) const
{
    const RowFields f = m_fields.value(row);
    if (field == u"network")
        return f.network;
    if (field == u"mask")
        return f.mask;
    if (field == u"iface")
        return f.iface;
    if (field == u"nextHop")
        return f.nextHop;
    return nullptr;
}

void RoutingExerciseScreenModel::disposeFields()
{
    // Later: the cells of the old table may still be bound to them until the rows change.
    for (const RowFields &f : std::as_const(m_fields)) {
        for (const QPointer<TextController> &c : {f.network, f.mask, f.iface, f.nextHop}) {
            if (c)
                c->deleteLater();
        }
    }
    // Emptied at once although the controllers live a little longer, so that no method reads or
    // writes the inputs of the old table and the row indices are free again.
    m_fields.clear();
}

void RoutingExerciseScreenModel::generateTask(SeededRandom &random)
{
    // Has to come before the new inputs are made: both generations use the row index as key, and
    // the old controllers could not be reached once replaced.
    disposeFields();
    m_question = RoutingExerciseGenerator::generate(random);
    // A review without a stored answer shows the table without the prefilled next hops.
    const bool blankReview = mode() == Review && reviewState().isEmpty() && !revealSolution();
    // The controller belongs to this object, while the map holds a QPointer that turns null when
    // the controller is deleted.
    const auto input = [this](const QString &text) {
        auto *c = new TextController(this);
        c->setText(text);
        return QPointer<TextController>(c);
    };
    for (int i = 0; i < m_question.rows.size(); ++i) {
        const RoutingTableRow &row = m_question.rows.at(i);
        // A full entry starts with four empty inputs. A static route gets just the next hop,
        // prefilled with the value the table shows, which is not necessarily the right one. Other
        // rows get no inputs and do not appear in m_fields.
        if (row.fullEntry)
            m_fields.insert(i, {input({}), input({}), input({}), input({})});
        else if (row.staticRoute)
            m_fields.insert(i, {{}, {}, {}, input(blankReview ? QString() : row.shownNextHop)});
    }
    // Sent last, when rows and inputs belong together; a view reading earlier would pair the new
    // rows with missing inputs.
    Q_EMIT taskChanged();
}

// Holds an entry for each row with inputs, under its table index. Columns without an input are
// passed as empty text.
QMap<int, RoutingRowInput> RoutingExerciseScreenModel::inputMap() const
{
    QMap<int, RoutingRowInput> out;
    for (auto it = m_fields.cbegin(); it != m_fields.cend(); ++it)
        out.insert(it.key(), {textOf(it->network), textOf(it->mask), textOf(it->iface), textOf(it->nextHop)});
    return out;
}

ExerciseVerdict RoutingExerciseScreenModel::checkAnswer() const
{
    const RoutingCheckResult r = RoutingExerciseGenerator::check(m_question, inputMap());
    ExerciseVerdict v;
    v.ok = r.allCorrect;
    v.message = r.allCorrect ? LocalizedText{"Alles richtig – stark!", "All correct – nice!", "Todo correcto – ¡bien!"}.in(lang())
                             : LocalizedText{"Noch nicht – prüfe die markierten Einträge.",
                                             "Not quite – check the highlighted entries.",
                                             "Aún no – revisa las entradas marcadas."}
                                   .in(lang());
    QStringList given;
    for (auto it = m_fields.cbegin(); it != m_fields.cend(); ++it) {
        // The summary names a row by its network and quotes only the next hop, without surrounding
        // spaces. Rows with a blank next hop are left out, and if none remains the summary is a
        // dash.
        const QString hop = textOf(it->nextHop).trimmed();
        if (!hop.isEmpty())
            given.append(m_question.rows.at(it.key()).network + QStringLiteral(" → ") + hop);
    }
    v.given = given.isEmpty() ? kDash : given.join(QStringLiteral("; "));
    int judged = 0;
    int right = 0;
    for (int i = 0; i < m_question.rows.size(); ++i) {
        // fieldsOk counts judged rows and not table rows. With four rows of which the second and
        // fourth are judged and only the second is right, it becomes true, false, and the score is
        // 1 of 2. Its index must therefore not be used as a table row.
        if (!m_question.rows.at(i).judged())
            continue;
        ++judged;
        if (r.rowCorrect.value(i))
            ++right;
        v.fieldsOk.append(r.rowCorrect.value(i));
    }
    v.correctParts = right;
    v.totalParts = judged;
    // Stored with exactly this type because rows() asks for it by type; another type would
    // silently leave the table without tints. It also keeps the results by table row, which
    // fieldsOk does not.
    v.detail = r;
    return v;
}

nlohmann::ordered_json RoutingExerciseScreenModel::answerState() const
{
    nlohmann::ordered_json rows = nlohmann::ordered_json::object();
    for (auto it = m_fields.cbegin(); it != m_fields.cend(); ++it) {
        // JSON object keys are strings, so row 2 is stored under "2" and restoreAnswer() parses it
        // back. All four columns are written, with empty text where the row has no input.
        rows[QString::number(it.key()).toStdString()] = {{"network", textOf(it->network).toStdString()},
                                                         {"mask", textOf(it->mask).toStdString()},
                                                         {"iface", textOf(it->iface).toStdString()},
                                                         {"nextHop", textOf(it->nextHop).toStdString()}};
    }
    return {{"rows", rows}};
}

void RoutingExerciseScreenModel::restoreAnswer(const QVariantMap &state)
{
    const QVariant rows = state.value(QStringLiteral("rows"));
    // A state without a map of rows changes nothing, so the inputs keep what generateTask() put
    // there.
    if (rows.typeId() != QMetaType::QVariantMap)
        return;
    const QVariantMap map = rows.toMap();
    for (auto it = map.cbegin(); it != map.cend(); ++it) {
        bool number = false;
        const int index = it.key().toInt(&number);
        // Skips keys that are not numbers, rows without inputs and entries that are not maps. The
        // contains() test also matters for the lookup below, since operator[] on a map adds an
        // entry for an unknown key.
        if (!number || !m_fields.contains(index) || it.value().typeId() != QMetaType::QVariantMap)
            continue;
        const QVariantMap stored = it.value().toMap();
        // A missing or null value becomes empty text. A stored row therefore overwrites a
        // prefilled next hop even when it holds none itself.
        const auto valueOf = [&stored](const char *key) {
            const QVariant v = stored.value(QString::fromLatin1(key));
            return v.isNull() ? QString() : v.toString();
        };
        const RowFields &f = m_fields[index];
        setTextOf(f.network, valueOf("network"));
        setTextOf(f.mask, valueOf("mask"));
        setTextOf(f.iface, valueOf("iface"));
        setTextOf(f.nextHop, valueOf("nextHop"));
    }
    Q_EMIT taskChanged();
}

QString RoutingExerciseScreenModel::applySolution()
{
    for (auto it = m_fields.cbegin(); it != m_fields.cend(); ++it) {
        const RoutingTableRow &row = m_question.rows.at(it.key());
        setTextOf(it->network, row.network);
        setTextOf(it->mask, row.mask);
        setTextOf(it->iface, row.iface);
        // Writes the correct next hop, while the table and the prefilled input use shownNextHop,
        // which may differ from it.
        setTextOf(it->nextHop, row.nextHop);
    }
    Q_EMIT taskChanged();

    // Decides what the solution text lists. If at least one row is affected, only affected rows
    // appear; if none is, all judged rows do. With rows 1 to 3 judged and only row 2 affected, the
    // text has one line.
    bool anyAffected = false;
    for (const RoutingTableRow &row : m_question.rows)
        anyAffected = anyAffected || row.affected;
    QStringList lines;
    for (const RoutingTableRow &row : m_question.rows) {
        if (anyAffected ? row.affected : row.judged()) {
            const QString sep = QStringLiteral("  |  ");
            lines.append(row.network + sep + row.mask + sep + row.iface + sep +
                         (row.nextHop.isEmpty() ? kDash : row.nextHop));
        }
    }
    // The double line break leaves a blank line between entries.
    return lines.join(QStringLiteral("\n\n"));
}

// ---- plan ------------------------------------------------------------------------------------

namespace {

const QColor kAccent(0x00, 0x91, 0xFC);
// The standard grey shades by number.
const QColor kGrey300(0xE0, 0xE0, 0xE0);
const QColor kGrey400(0xBD, 0xBD, 0xBD);
const QColor kGrey500(0x9E, 0x9E, 0x9E);
const QColor kGrey700(0x61, 0x61, 0x61);
const QColor kGrey800(0x42, 0x42, 0x42);

// Works on its own copy, so the shared colour constants keep their full opacity.
QColor withAlpha(QColor c, double alpha)
{
    c.setAlphaF(float(alpha));
    return c;
}

// Sizes are in pixels, like the fixed box sizes and offsets of the plan, so the text keeps its
// proportion to them. Qt takes whole pixels here, hence the rounding. The style hint helps Qt find
// a fixed-width font where no family of that name exists.
QFont planFont(double pixels, QFont::Weight weight, bool mono = false)
{
    QFont f;
    if (mono) {
        f.setFamily(QStringLiteral("monospace"));
        f.setStyleHint(QFont::Monospace);
    }
    f.setPixelSize(qRound(pixels));
    f.setWeight(weight);
    return f;
}

// Draws a translucent box just the size of the text and then the text on it, so that it stays
// readable on top of the line. It has to be called after the line is drawn.
void drawLabel(QPainter *p, const RoutingPlanText &label, bool dark)
{
    if (label.text.isEmpty())
        return;
    const QFont font = planFont(9, QFont::Medium);
    const QFontMetricsF fm(font);
    const QSizeF size(fm.horizontalAdvance(label.text), fm.height());
    // Turns a centre into a top-left corner: text 40 wide and 12 high centred at (100, 50) gets a
    // box starting at (80, 44).
    const QRectF rect(label.centre - QPointF(size.width() / 2, size.height() / 2), size);
    p->setPen(Qt::NoPen);
    p->setBrush(withAlpha(dark ? Qt::black : Qt::white, 0.65));
    p->drawRect(rect);
    p->setFont(font);
    p->setPen(dark ? kGrey300 : kGrey800);
    p->drawText(rect, Qt::AlignCenter, label.text);
}

void drawBadge(QPainter *p, const RoutingPlanText &badge, bool dark)
{
    const QFont font = planFont(9, QFont::ExtraBold);
    const QFontMetricsF fm(font);
    // The extra 10 and 6 leave 5 pixels at each side and 3 above and below the text.
    const QSizeF size(fm.horizontalAdvance(badge.text) + 10, fm.height() + 6);
    const QRectF rect(badge.centre - QPointF(size.width() / 2, size.height() / 2), size);
    p->setPen(QPen(kAccent, 1.1));
    p->setBrush(dark ? QColor(0x1E, 0x3A, 0x5F) : QColor(0xE3, 0xF2, 0xFD));
    p->drawRoundedRect(rect, 4, 4);
    p->setFont(font);
    p->setPen(dark ? QColor(Qt::white) : kAccent);
    p->drawText(rect, Qt::AlignCenter, badge.text);
}

void drawLine(QPainter *p, const RoutingPlanLine &line, bool dark)
{
    p->setPen(QPen(line.accent ? withAlpha(kAccent, 0.7) : (dark ? kGrey500 : kGrey700), 1.6));
    p->drawLine(line.from, line.to);
}

void drawCloud(QPainter *p, QPointF c, bool dark)
{
    // Without outlines the three overlapping circles merge into one shape; a pen would draw their
    // edges inside it.
    p->setPen(Qt::NoPen);
    p->setBrush(dark ? kGrey700 : kGrey400);
    p->drawEllipse(c + QPointF(-10, 0), 12, 12);
    p->drawEllipse(c + QPointF(10, 0), 12, 12);
    p->drawEllipse(c + QPointF(0, -6), 14, 14);
    const QFont font = planFont(9, QFont::Bold);
    p->setFont(font);
    p->setPen(dark ? kGrey300 : kGrey800);
    // Centres the caption 22 pixels below the middle. With a text height of 12 it runs from 16 to
    // 28 below, clear of the circles, which end at 12.
    const QRectF rect(c.x() - 40, c.y() + 22 - QFontMetricsF(font).height() / 2, 80, QFontMetricsF(font).height());
    p->drawText(rect, Qt::AlignCenter, QStringLiteral("Internet"));
}

// Draws the box first and then title and details as one block, with y moving down line by line.
void drawSite(QPainter *p, const RoutingPlanSite &site, bool dark)
{
    const QSizeF size = site.wide ? QSizeF(118, 64) : QSizeF(100, 60);
    const QRectF box(site.centre - QPointF(size.width() / 2, size.height() / 2), size);
    p->setPen(QPen(kAccent, 1.8));
    p->setBrush(dark ? QColor(0x25, 0x25, 0x25) : QColor(Qt::white));
    p->drawRoundedRect(box, 8, 8);

    const QFont titleFont = planFont(10, QFont::Bold);
    const QFont detailFont = planFont(9, QFont::Normal, true);
    // The title uses a fixed line height of 11.5 pixels, the details the height measured for their
    // font. Both enter the centring below, so the same values must be used when the lines are
    // drawn.
    const double titleLine = 10 * 1.15;
    const double detailLine = QFontMetricsF(detailFont).height();
    const QStringList title = site.title.split(u'\n');
    const QStringList details = site.details.split(u'\n');
    const double width = size.width() - 8;
    // Starts half the block height above the centre. Two title lines (23) and two detail lines of
    // 11 (22) make 45, so drawing begins 22.5 pixels above. Splitting an empty text still gives
    // one empty line, which takes up space too.
    double y = site.centre.y() - (title.size() * titleLine + details.size() * detailLine) / 2;
    p->setFont(titleFont);
    p->setPen(dark ? QColor(Qt::white) : withAlpha(Qt::black, 0.87));
    for (const QString &line : title) {
        p->drawText(QRectF(site.centre.x() - width / 2, y, width, titleLine), Qt::AlignCenter, line);
        y += titleLine;
    }
    p->setFont(detailFont);
    p->setPen(dark ? kGrey400 : kGrey700);
    for (const QString &line : details) {
        p->drawText(QRectF(site.centre.x() - width / 2, y, width, detailLine), Qt::AlignCenter, line);
        y += detailLine;
    }
}

} // namespace

RoutingPlanItem::RoutingPlanItem(QQuickItem *parent) : QQuickPaintedItem(parent) { setAntialiasing(true); }

void RoutingPlanItem::setExercise(RoutingExerciseScreenModel *exercise)
{
    if (exercise == m_exercise)
        return;
    // The old connection must go first, or the previous exercise would go on triggering repaints.
    // On the first call there is none, and disconnecting an empty connection does no harm.
    disconnect(m_connection);
    m_exercise = exercise;
    // Null is allowed and detaches the item; paint() then draws nothing.
    if (exercise)
        m_connection = connect(exercise, &RoutingExerciseScreenModel::taskChanged, this, [this] { update(); });
    Q_EMIT exerciseChanged();
    update();
}

void RoutingPlanItem::setDark(bool dark)
{
    if (dark == m_dark)
        return;
    m_dark = dark;
    Q_EMIT darkChanged();
    update();
}

void RoutingPlanItem::paint(QPainter *p)
{
    // Nothing is drawn before the first question exists, as the layout needs its sites.
    if (!m_exercise || m_exercise->question().sites.isEmpty())
        return;
    const QString l = lang();
    // The language code is captured by value, so the whole plan is labelled in one language, the
    // one current when painting began.
    const RoutingPlanTexts texts{[l](RoutingCityId city) { return RoutingExerciseGenerator::cityName(l, city); },
                                 LocalizedText{"Zentrale", "HQ", "Central"}.in(l),
                                 LocalizedText{"Filiale", "Branch", "Sucursal"}.in(l)};
    // The layout is computed anew for each paint and not cached, so a new size, question or
    // language needs no more than a repaint.
    const RoutingPlan plan = layoutRoutingPlan(m_exercise->question(), size(), texts);
    p->setRenderHint(QPainter::Antialiasing);
    // Lines are drawn before their badges and labels, which would otherwise be crossed out by
    // their own line.
    for (const RoutingPlanLine &line : plan.lines) {
        drawLine(p, line, m_dark);
        for (const RoutingPlanText &badge : line.badges)
            drawBadge(p, badge, m_dark);
        drawLabel(p, line.label, m_dark);
    }
    drawLine(p, plan.uplink, m_dark);
    // Painted over the uplink line, hiding whatever part of it runs beneath the cloud. The
    // uplink's label and badges follow, so the cloud cannot cover them.
    drawCloud(p, plan.cloud, m_dark);
    drawLabel(p, plan.uplink.label, m_dark);
    for (const RoutingPlanText &badge : plan.uplink.badges)
        drawBadge(p, badge, m_dark);
    // The site boxes come last and have a solid fill, so any line running beneath a box is hidden
    // and its text stays readable.
    drawSite(p, plan.hq, m_dark);
    for (const RoutingPlanSite &site : plan.branches)
        drawSite(p, site, m_dark);
}
