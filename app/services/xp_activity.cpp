/*
 * Gives the activities their names and base points. One macro list produces both the enum and the
 * name table, so an activity's numeric value is also its index in the table. Names are turned back
 * into activities through a hash built on first use from that same table. Points come from a band
 * per activity, from which the grade picks one value.
 */
#include "services/xp_activity.h"

#include <QHash>
#include <nlohmann/json.hpp>

namespace {

#define VELTARO_ACTIVITY_NAME(name) #name,
// Sized by kCount: a list with more names does not compile, while a shorter one would leave null
// entries at the end, so the constant has to follow the list.
constexpr std::array<const char *, XpActivityX::kCount> kNames = {VELTARO_XP_ACTIVITIES(VELTARO_ACTIVITY_NAME)};
#undef VELTARO_ACTIVITY_NAME

const QHash<QString, XpActivity> &byName()
{
    static const QHash<QString, XpActivity> map = [] {
        QHash<QString, XpActivity> m;
        for (XpActivity a : XpActivityX::all())
            m.insert(XpActivityX::nameOf(a), a);
        return m;
    }();
    return map;
}

} // namespace

int XpBand::at(std::optional<XpGrade> grade) const
{
    if (!grade)
        return medium;
    switch (*grade) {
    case XpGrade::easy:
        return easy;
    case XpGrade::hard:
        return hard;
    case XpGrade::medium:
        break;
    }
    // Reached for medium, and also for a value outside the three grades.
    return medium;
}

namespace XpActivityX {

const std::array<XpActivity, kCount> &all()
{
    static const auto activities = [] {
        std::array<XpActivity, kCount> a{};
        // The cast relies on the enum values running from 0 without gaps.
        for (int i = 0; i < kCount; ++i)
            a[std::size_t(i)] = static_cast<XpActivity>(i);
        return a;
    }();
    return activities;
}

QString nameOf(XpActivity activity)
{
    return QString::fromLatin1(kNames[std::size_t(activity)]);
}

std::optional<XpActivity> fromName(const QString &name)
{
    const auto it = byName().constFind(name);
    if (it == byName().constEnd())
        return std::nullopt;
    return *it;
}

XpActivity of(ExerciseScoreKind kind)
{
    // Every exercise kind has an activity of its name.
    return *fromName(ExerciseKinds::nameOf(kind));
}

XpBand band(XpActivity activity)
{
    using A = XpActivity;
    // There is no default label, so a compiler that checks enum switches can point out an activity
    // without points. A value outside the enum gets a band of zeros.
    switch (activity) {
    case A::netzplan: return {40, 40, 40};
    case A::topology: return {32, 32, 32};
    case A::pcBuilder: return {22, 27, 32};
    case A::gantt: return {24, 24, 24};
    case A::networkFault: return {14, 22, 30};
    case A::vlan:
    case A::diagram: return {12, 18, 26};
    case A::firewall:
    case A::subnettingV6: return {18, 18, 18};
    case A::routing: return {16, 16, 16};
    case A::subnettingV4: return {14, 14, 14};
    case A::logic: return {8, 14, 22};
    case A::programming: return {10, 16, 24};
    case A::raid: return {8, 12, 18};
    case A::backup: return {10, 10, 10};
    case A::handelsKalkulation:
    case A::deckungsbeitrag: return {10, 14, 18};
    case A::abschreibung:
    case A::wisoSozialversicherung: return {8, 12, 16};
    case A::wisoKuendigung:
    case A::wisoGeschaeftsfaehigkeit:
    case A::wisoRechtsform: return {6, 8, 10};
    case A::nutzwertanalyse: return {10, 14, 20};
    case A::dns:
    case A::arp:
    case A::parity:
    case A::cryptoTlsOrder: return {8, 8, 8};
    case A::eui64:
    case A::cryptoCaesar:
    case A::cryptoXor: return {6, 6, 6};
    case A::markupXmlJson:
    case A::regex:
    case A::httpRest: return {6, 10, 14};
    case A::numberSystems: return {3, 4, 5};
    case A::chmod:
    case A::downloadTime:
    case A::imageSize: return {4, 4, 4};
    case A::quiz: return {2, 2, 2};
    }
    return {};
}

int xpFor(XpActivity activity, std::optional<XpGrade> grade)
{
    // For example vlan has the band 12, 18, 26: hard gives 26, and no grade gives 18.
    return band(activity).at(grade);
}

bool isGraded(XpActivity activity)
{
    const XpBand b = band(activity);
    // Comparing the two ends is enough while each band with equal ends also has that value in the
    // middle. A band such as 5, 9, 5 would wrongly count as ungraded.
    return b.easy != b.hard;
}

} // namespace XpActivityX
