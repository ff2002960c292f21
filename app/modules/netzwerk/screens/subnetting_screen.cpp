#include "subnetting_screen.h"

#include "l10n/localized_text.h"
#include "providers/app_l10n.h"
#include "widgets/screen_support.h"

#include <QClipboard>
#include <QGuiApplication>
#include <nlohmann/json.hpp>

namespace {

QString lang() { return AppL10n::instance()->language(); }

QString textOf(const QPointer<TextController> &c) { return c ? c->text() : QString(); }

QString markOf(const std::optional<bool> &ok)
{
    if (!ok)
        return {};
    return *ok ? QStringLiteral("ok") : QStringLiteral("wrong");
}

} // namespace

SubnettingScreenModel::SubnettingScreenModel(QObject *parent)
    : ExerciseScreenModel({QStringLiteral("subnettingV4"), ExerciseScoreKind::subnettingV4}, parent)
{
    connect(this, &ExerciseScreenModel::changed, this, &SubnettingScreenModel::taskChanged);
    connect(AppL10n::instance(), &AppL10n::changed, this, &SubnettingScreenModel::taskChanged);
}

QString SubnettingScreenModel::ipVersion() const
{
    if (!m_forceVersion)
        return {};
    return *m_forceVersion == IpVersion::v4 ? QStringLiteral("v4") : QStringLiteral("v6");
}

void SubnettingScreenModel::setIpVersion(const QString &version)
{
    // A construction parameter: the first task is drawn with it, so it is read before the start.
    if (m_started)
        return;
    m_forceVersion = version == u"v4"   ? std::optional(IpVersion::v4)
                     : version == u"v6" ? std::optional(IpVersion::v6)
                                        : std::nullopt;
    Q_EMIT taskChanged();
}

int SubnettingScreenModel::versionChoice() const
{
    return !m_forceVersion ? 0 : *m_forceVersion == IpVersion::v4 ? 1 : 2;
}

void SubnettingScreenModel::chooseVersion(int choice)
{
    m_forceVersion = choice == 1 ? std::optional(IpVersion::v4) : choice == 2 ? std::optional(IpVersion::v6) : std::nullopt;
    Q_EMIT taskChanged();
    // The next task of the chosen kind follows at once, from the same sequence.
    next();
}

QString SubnettingScreenModel::versionLabel() const
{
    return m_question.version == IpVersion::v4 ? QStringLiteral("IPv4") : QStringLiteral("IPv6");
}

QString SubnettingScreenModel::instruction() const
{
    if (!split()) {
        // The pointer at the continue button only where there is one: in practice.
        return LocalizedText{"Vervollständige die fehlenden Werte.", "Fill in the missing values.", "Rellena los valores que faltan."}
                   .in(lang())
               + continuePointer();
    }
    const QString base = m_question.splitBase;
    const QString count = QString::number(m_question.splitCount);
    if (m_question.version == IpVersion::v4) {
        return LocalizedText{"Du hast " + base + " und möchtest " + count +
                                 " Netze haben. Ermittle den neuen Präfix, die Netz-IDs und die Broadcast-Adressen.",
                             "You have " + base + " and want " + count +
                                 " networks. Find the new prefix, the network IDs and the broadcast addresses.",
                             "Tienes " + base + " y quieres " + count +
                                 " redes. Calcula el nuevo prefijo, los ID de red y las direcciones de broadcast."}
            .in(lang());
    }
    return LocalizedText{"Du hast " + base + " und möchtest " + count +
                             " Netze haben. Ermittle den neuen Präfix, die Netz-IDs und die letzte Adresse jedes Netzes "
                             "(IPv6 hat keinen Broadcast).",
                         "You have " + base + " and want " + count +
                             " networks. Find the new prefix, the network IDs and the last address of each network "
                             "(IPv6 has no broadcast).",
                         "Tienes " + base + " y quieres " + count +
                             " redes. Calcula el nuevo prefijo, los ID de red y la última dirección de cada red (IPv6 "
                             "no tiene broadcast)."}
        .in(lang());
}

TextController *SubnettingScreenModel::newInput() { return new TextController(this); }

void SubnettingScreenModel::disposeInputs()
{
    // Later: the fields of the old task may still be bound to them until the rows change.
    for (auto &entry : m_answers) {
        if (entry.second)
            entry.second->deleteLater();
    }
    for (const QList<QPointer<TextController>> *list : {&m_nets, &m_ends}) {
        for (const QPointer<TextController> &c : *list) {
            if (c)
                c->deleteLater();
        }
    }
    if (m_prefix)
        m_prefix->deleteLater();
    m_answers.clear();
    m_nets.clear();
    m_ends.clear();
    m_prefix.clear();
}

void SubnettingScreenModel::generateTask(SeededRandom &random)
{
    m_started = true;
    disposeInputs();
    m_question = SubnettingGenerator::generate(random, m_forceVersion);
    if (split()) {
        m_prefix = newInput();
        for (int i = 0; i < m_question.splitCount; ++i) {
            m_nets.append(newInput());
            m_ends.append(newInput());
        }
    } else {
        for (SubnetField f : m_question.ask)
            m_answers.append({f, newInput()});
    }
    const bool v4 = m_question.version == IpVersion::v4;
    setIdentity({v4 ? QStringLiteral("subnettingV4") : QStringLiteral("subnettingV6"),
                 v4 ? ExerciseScoreKind::subnettingV4 : ExerciseScoreKind::subnettingV6});
    Q_EMIT taskChanged();
}

SubnetCheckResult SubnettingScreenModel::runCheck() const
{
    if (split()) {
        QStringList nets;
        QStringList ends;
        for (const auto &c : m_nets)
            nets.append(textOf(c));
        for (const auto &c : m_ends)
            ends.append(textOf(c));
        return SubnettingGenerator::check(m_question, {}, textOf(m_prefix), nets, ends);
    }
    QMap<SubnetField, QString> answers;
    for (const auto &[f, c] : m_answers)
        answers.insert(f, textOf(c));
    return SubnettingGenerator::check(m_question, answers);
}

QString SubnettingScreenModel::givenSummary() const
{
    QStringList parts;
    if (split()) {
        if (const QString p = textOf(m_prefix).trimmed(); !p.isEmpty())
            parts.append(QStringLiteral("Präfix ") + p);
        for (int i = 0; i < m_nets.size(); ++i) {
            if (const QString t = textOf(m_nets.at(i)).trimmed(); !t.isEmpty())
                parts.append(QStringLiteral("Netz%1 ").arg(i + 1) + t);
        }
        for (int i = 0; i < m_ends.size(); ++i) {
            if (const QString t = textOf(m_ends.at(i)).trimmed(); !t.isEmpty())
                parts.append(QStringLiteral("Ende%1 ").arg(i + 1) + t);
        }
    } else {
        for (const auto &[f, c] : m_answers) {
            if (const QString t = textOf(c).trimmed(); !t.isEmpty())
                parts.append(SubnetFieldX::name(f) + u'=' + t);
        }
    }
    return parts.isEmpty() ? QString(QChar(0x2014)) : parts.join(QStringLiteral("; "));
}

ExerciseVerdict SubnettingScreenModel::checkAnswer() const
{
    const SubnetCheckResult r = runCheck();
    ExerciseVerdict v;
    v.ok = r.ok;
    v.message = r.ok ? correctVerdict()
                     : LocalizedText{"Noch nicht ganz. Korrigiere die markierten Felder.",
                                     "Not quite. Fix the highlighted fields.", "Casi. Corrige los campos resaltados."}
                           .in(lang());
    v.given = givenSummary();
    v.correctParts = r.correctParts();
    v.totalParts = split() ? int(m_nets.size() + m_ends.size()) + 1 : int(m_question.ask.size());
    v.detail = r;
    return v;
}

nlohmann::ordered_json SubnettingScreenModel::answerState() const
{
    nlohmann::ordered_json fields = nlohmann::ordered_json::object();
    for (const auto &[f, c] : m_answers)
        fields[SubnetFieldX::name(f).toStdString()] = textOf(c).toStdString();
    nlohmann::ordered_json nets = nlohmann::ordered_json::array();
    nlohmann::ordered_json ends = nlohmann::ordered_json::array();
    for (const auto &c : m_nets)
        nets.push_back(textOf(c).toStdString());
    for (const auto &c : m_ends)
        ends.push_back(textOf(c).toStdString());
    nlohmann::ordered_json state = nlohmann::ordered_json::object();
    state["fields"] = fields;
    state["splitPrefix"] = textOf(m_prefix).toStdString();
    state["splitNets"] = nets;
    state["splitEnds"] = ends;
    return state;
}

void SubnettingScreenModel::restoreAnswer(const QVariantMap &state)
{
    const QVariant fields = state.value(QStringLiteral("fields"));
    if (fields.typeId() == QMetaType::QVariantMap) {
        const QVariantMap map = fields.toMap();
        for (auto &[f, c] : m_answers) {
            const QVariant value = map.value(SubnetFieldX::name(f));
            if (c)
                c->setText(value.isNull() ? QString() : value.toString());
        }
        // Older answers carry the mask as four octets.
        const QVariantList octets = state.value(QStringLiteral("maskOctets")).toList();
        for (auto &[f, c] : m_answers) {
            if (f != SubnetField::mask || !c || !c->text().trimmed().isEmpty() || octets.size() < 4)
                continue;
            QStringList parts;
            for (int i = 0; i < 4; ++i) {
                const QVariant o = octets.at(i);
                const bool number = o.typeId() == QMetaType::Int || o.typeId() == QMetaType::LongLong ||
                                    o.typeId() == QMetaType::Double || o.typeId() == QMetaType::UInt ||
                                    o.typeId() == QMetaType::ULongLong;
                parts.append(number ? QString::number(qint64(o.toDouble())) : o.isNull() ? QString() : o.toString());
            }
            bool complete = true;
            for (const QString &p : parts)
                complete = complete && !p.isEmpty() && p != u"null";
            if (complete)
                c->setText(parts.join(u'.'));
        }
    }
    const QVariant prefix = state.value(QStringLiteral("splitPrefix"));
    if (prefix.isValid() && !prefix.isNull() && m_prefix)
        m_prefix->setText(prefix.toString());
    const auto fill = [&](const QString &key, const QList<QPointer<TextController>> &inputs) {
        const QVariant value = state.value(key);
        if (value.typeId() != QMetaType::QVariantList && value.typeId() != QMetaType::QStringList)
            return;
        const QVariantList list = value.toList();
        for (int i = 0; i < inputs.size() && i < list.size(); ++i) {
            if (inputs.at(i))
                inputs.at(i)->setText(list.at(i).isNull() ? QString() : list.at(i).toString());
        }
    };
    fill(QStringLiteral("splitNets"), m_nets);
    fill(QStringLiteral("splitEnds"), m_ends);
    Q_EMIT taskChanged();
}

QString SubnettingScreenModel::applySolution()
{
    // In practice the expected values stand under the wrong inputs, which keep the learner's
    // text; a review with the solution fills them in.
    if (mode() != Review)
        return {};
    for (auto &[f, c] : m_answers) {
        if (c)
            c->setText(m_question.values.value(f));
    }
    if (m_prefix)
        m_prefix->setText(m_question.splitNewPrefix);
    for (int i = 0; i < m_nets.size(); ++i) {
        if (m_nets.at(i))
            m_nets.at(i)->setText(m_question.splitNetworks.value(i));
        if (m_ends.at(i))
            m_ends.at(i)->setText(m_question.splitLastAddresses.value(i));
    }
    return {};
}

QVariantList SubnettingScreenModel::rows() const
{
    QVariantList out;
    const QString l = lang();
    const SubnetCheckResult *checked =
        result() ? std::any_cast<SubnetCheckResult>(&result()->detail) : nullptr;
    const bool showExpected = solutionShown() && checked;
    const auto askRow = [&](const QString &name, const QString &label, const QString &hint, TextController *c,
                            const std::optional<bool> &mark, const QString &expected) {
        return QVariantMap{{QStringLiteral("kind"), QStringLiteral("ask")},
                           {QStringLiteral("name"), name},
                           {QStringLiteral("label"), label},
                           {QStringLiteral("hint"), hint},
                           {QStringLiteral("controller"), QVariant::fromValue(c)},
                           {QStringLiteral("mark"), markOf(mark)},
                           {QStringLiteral("expected"), showExpected && mark == false ? expected : QString()}};
    };
    const IpVersion v = m_question.version;
    if (split()) {
        out.append(askRow(QStringLiteral("splitPrefix"), LocalizedText{"Neuer Präfix", "New prefix", "Nuevo prefijo"}.in(l),
                          SubnetFieldX::localizedHint(l, SubnetField::prefix, v), m_prefix.data(),
                          checked ? checked->splitPrefixOk : std::nullopt,
                          checked ? checked->expectedSplitPrefix.value_or(QString()) : QString()));
        for (int i = 0; i < m_question.splitCount; ++i) {
            const QString n = QString::number(i + 1);
            const auto markAt = [&](const std::optional<QList<bool>> &marks) -> std::optional<bool> {
                if (!checked || !marks || i >= marks->size())
                    return std::nullopt;
                return marks->at(i);
            };
            out.append(askRow(QStringLiteral("splitNet") + n,
                              LocalizedText{"Netz-ID " + n, "Network ID " + n, "ID de red " + n}.in(l),
                              SubnetFieldX::localizedHint(l, SubnetField::network, v), m_nets.value(i).data(),
                              markAt(checked ? checked->splitNetsOk : std::nullopt),
                              checked ? checked->expectedSplitNets.value_or(QStringList()).value(i) : QString()));
            const QString lastLabel = v == IpVersion::v4
                                          ? QStringLiteral("Broadcast ") + n
                                          : LocalizedText{"Letzte Adresse " + n, "Last address " + n,
                                                          "Última dirección " + n}
                                                .in(l);
            out.append(askRow(QStringLiteral("splitEnd") + n, lastLabel,
                              SubnetFieldX::localizedHint(l, SubnetField::broadcast, v), m_ends.value(i).data(),
                              markAt(checked ? checked->splitEndsOk : std::nullopt),
                              checked ? checked->expectedSplitEnds.value_or(QStringList()).value(i) : QString()));
        }
        return out;
    }
    for (SubnetField f : m_question.visibleFields()) {
        const QString label = SubnetFieldX::localizedLabel(l, f, v);
        if (m_question.given.contains(f)) {
            out.append(QVariantMap{{QStringLiteral("kind"), QStringLiteral("given")},
                                   {QStringLiteral("name"), SubnetFieldX::name(f)},
                                   {QStringLiteral("label"), label},
                                   {QStringLiteral("value"), m_question.values.value(f)}});
            continue;
        }
        TextController *c = nullptr;
        for (const auto &[field, input] : m_answers) {
            if (field == f)
                c = input.data();
        }
        out.append(askRow(SubnetFieldX::name(f), label, SubnetFieldX::localizedHint(l, f, v), c,
                          checked ? checked->fieldOk(f) : std::nullopt, checked ? checked->expectedOf(f) : QString()));
    }
    return out;
}

void SubnettingScreenModel::filterEdit(TextController *controller)
{
    if (!controller)
        return;
    const EditableTextValue value = controller->value();
    const NetAddressEdit edit = filterNetAddressInput(value.text, value.selectionStart, value.selectionEnd);
    if (edit.text == value.text)
        return;
    controller->setValue({edit.text, edit.selectionStart, edit.selectionEnd});
}

void SubnettingScreenModel::copyValue(const QString &value) const
{
    QGuiApplication::clipboard()->setText(value);
    ScreenSupport::toast(QStringLiteral("Kopiert"));
}
