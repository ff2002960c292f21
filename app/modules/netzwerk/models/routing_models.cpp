#include "modules/netzwerk/models/routing_models.h"

#include <array>

namespace {

constexpr std::array<const char *, 5> kKindNames = {"missingDefault", "missingRemoteLan", "wrongNextHop",
                                                    "completeTable", "missingFullEntry"};
constexpr std::array<const char *, 6> kCityNames = {"berlin", "frankfurt", "muenchen", "moenchengladbach",
                                                    "stuttgart", "hannover"};

const QString kTransferMask = QStringLiteral("255.255.255.252");
const QString kDefaultNetwork = QStringLiteral("0.0.0.0");
const QString kProviderIp = QStringLiteral("90.90.90.1");

struct LanPlan {
    const char *network;
    const char *mask;
    int prefix;
};

// The LAN belongs to the position of a site in the list, not to its city.
constexpr std::array<LanPlan, 4> kLans = {{{"10.10.0.0", "255.255.0.0", 16},
                                           {"192.168.1.0", "255.255.255.192", 26},
                                           {"192.168.2.0", "255.255.255.192", 26},
                                           {"192.168.3.0", "255.255.255.192", 26}}};

RoutingTableRow blanked(RoutingTableRow row)
{
    row.shownNextHop.clear();
    row.staticRoute = true;
    row.affected = true;
    row.fullEntry = false;
    return row;
}

} // namespace

QString RoutingX::kindName(RoutingScenarioKind kind) { return QString::fromLatin1(kKindNames[size_t(kind)]); }

QString RoutingX::cityName(RoutingCityId city) { return QString::fromLatin1(kCityNames[size_t(city)]); }

const RoutingSite &RoutingQuestion::zentrale() const
{
    for (const RoutingSite &s : sites) {
        if (s.isZentrale)
            return s;
    }
    return sites.first();
}

RoutingQuestion RoutingExerciseGenerator::generate(SeededRandom &random)
{
    const auto kind = RoutingScenarioKind(random.nextInt(5));
    const int n = 3 + int(random.nextInt(2));
    QList<RoutingCityId> cities;
    for (int c = 0; c < int(kCityNames.size()); ++c)
        cities.append(RoutingCityId(c));
    random.shuffle(cities);

    QList<RoutingSite> sites;
    for (int i = 0; i < n; ++i) {
        const LanPlan &lan = kLans[size_t(i)];
        sites.append({cities.at(i), i == 0, QString::fromLatin1(lan.network), QString::fromLatin1(lan.mask), lan.prefix,
                      QStringLiteral("ETH0")});
    }

    QList<int> counters(n, 1);
    const auto nextIface = [&counters](int site) -> QString { return QStringLiteral("ETH") + QString::number(counters[site]++); };
    const auto link = [](int number, int a, int b, const QString &aIface, const QString &bIface) {
        const QString base = QStringLiteral("172.16.") + QString::number(number) + u'.';
        return RoutingLink{a, b, base + u'0', kTransferMask, base + u'1', base + u'2', aIface, bIface};
    };

    QList<RoutingLink> links;
    for (int i = 1; i < n; ++i) {
        const QString a = nextIface(0);
        const QString b = nextIface(i);
        links.append(link(i, 0, i, a, b));
    }
    if (n == 4 && random.nextBool()) {
        const QString a = nextIface(1);
        const QString b = nextIface(2);
        links.append(link(4, 1, 2, a, b));
    }
    const QString uplink = nextIface(0);
    return injectFault(buildZentraleTable(links, sites, uplink), kind, links, random, sites, uplink);
}

QList<RoutingTableRow> RoutingExerciseGenerator::buildZentraleTable(const QList<RoutingLink> &links,
                                                                    const QList<RoutingSite> &sites,
                                                                    const QString &uplinkIface)
{
    const auto row = [](const QString &network, const QString &mask, const QString &iface, const QString &nextHop,
                        bool staticRoute) {
        RoutingTableRow r;
        r.network = network;
        r.mask = mask;
        r.iface = iface;
        r.nextHop = nextHop;
        r.shownNextHop = nextHop;
        r.staticRoute = staticRoute;
        return r;
    };
    QList<RoutingTableRow> table;
    const RoutingSite &hq = sites.first();
    table.append(row(hq.lanNetwork, hq.lanMask, QStringLiteral("ETH0"), {}, false));
    for (const RoutingLink &l : links) {
        if (l.aIndex == 0 || l.bIndex == 0)
            table.append(row(l.network, kTransferMask, l.aIndex == 0 ? l.aIface : l.bIface, {}, false));
    }
    table.append(row(QStringLiteral("90.90.90.0"), kTransferMask, uplinkIface, {}, false));
    for (int k = 1; k < sites.size(); ++k) {
        for (const RoutingLink &l : links) {
            if (!l.joins(0, k))
                continue;
            table.append(row(sites.at(k).lanNetwork, sites.at(k).lanMask, l.aIndex == 0 ? l.aIface : l.bIface,
                             l.aIndex != 0 ? l.aIp : l.bIp, true));
            break;
        }
    }
    table.append(row(kDefaultNetwork, kDefaultNetwork, uplinkIface, kProviderIp, true));
    return table;
}

RoutingQuestion RoutingExerciseGenerator::injectFault(const QList<RoutingTableRow> &table, RoutingScenarioKind kind,
                                                      const QList<RoutingLink> &links, SeededRandom &random,
                                                      const QList<RoutingSite> &sites, const QString &uplinkIface)
{
    RoutingQuestion q;
    q.kind = kind;
    q.sites = sites;
    q.links = links;
    q.ispNetwork = QStringLiteral("90.90.90.0");
    q.uplinkIface = uplinkIface;
    q.rows = table;

    const int n = int(sites.size());
    const auto pickBranch = [&]() -> const RoutingSite & {
        const RoutingSite &site = sites.at(int(random.nextInt(n - 1)) + 1);
        q.focusCity = site.city;
        return site;
    };

    switch (kind) {
    case RoutingScenarioKind::missingDefault:
        for (RoutingTableRow &r : q.rows) {
            if (r.network == kDefaultNetwork)
                r = blanked(r);
        }
        break;
    case RoutingScenarioKind::missingRemoteLan: {
        const QString lan = pickBranch().lanNetwork;
        for (RoutingTableRow &r : q.rows) {
            if (r.network == lan)
                r = blanked(r);
        }
        break;
    }
    case RoutingScenarioKind::wrongNextHop: {
        const QString lan = pickBranch().lanNetwork;
        for (RoutingTableRow &r : q.rows) {
            if (r.network != lan)
                continue;
            QString wrong = QStringLiteral("172.16.9.2");
            for (const RoutingLink &l : links) {
                if (l.aIndex == 0 && !l.bIp.isEmpty() && l.bIp != r.nextHop) {
                    wrong = l.bIp;
                    break;
                }
            }
            r.shownNextHop = wrong;
            r.staticRoute = true;
            r.affected = true;
            r.fullEntry = false;
        }
        break;
    }
    case RoutingScenarioKind::completeTable: {
        const QString lan = pickBranch().lanNetwork;
        // One draw per further static route, in table order.
        for (RoutingTableRow &r : q.rows) {
            if (!r.staticRoute)
                continue;
            if (r.network == lan || random.nextBool())
                r = blanked(r);
        }
        break;
    }
    case RoutingScenarioKind::missingFullEntry: {
        const bool defaultRoute = random.nextBool();
        QString network = kDefaultNetwork;
        if (defaultRoute)
            q.focusCity = sites.at(1).city;
        else
            network = pickBranch().lanNetwork;
        for (RoutingTableRow &r : q.rows) {
            if (r.network != network)
                continue;
            r.shownNextHop.clear();
            r.staticRoute = true;
            r.fullEntry = true;
            r.affected = true;
        }
        break;
    }
    }
    return q;
}

QString RoutingExerciseGenerator::norm(const QString &text)
{
    const QString t = text.trimmed();
    if (t == u"-" || t == QString(QChar(0x2014)))
        return {};
    const QString lower = t.toLower();
    if (lower == u"none" || lower == u"direkt")
        return {};
    return QString(lower).remove(u' ');
}

QString RoutingExerciseGenerator::normIface(const QString &text) { return text.trimmed().toUpper().remove(u' '); }

RoutingCheckResult RoutingExerciseGenerator::check(const RoutingQuestion &question,
                                                   const QMap<int, RoutingRowInput> &inputs)
{
    RoutingCheckResult result;
    result.allCorrect = true;
    for (int i = 0; i < question.rows.size(); ++i) {
        const RoutingTableRow &row = question.rows.at(i);
        bool ok = true;
        if (row.judged()) {
            const RoutingRowInput input = inputs.value(i);
            ok = norm(input.nextHop) == norm(row.nextHop);
            if (ok && row.fullEntry) {
                ok = norm(input.network) == norm(row.network) && norm(input.mask) == norm(row.mask) &&
                     normIface(input.iface) == normIface(row.iface);
            }
        }
        result.rowCorrect.insert(i, ok);
        result.allCorrect = result.allCorrect && ok;
    }
    return result;
}
