/*
 * Builds a routing exercise for a head office with two or three branches and judges the learner's
 * answers. generate draws the scenario, the cities and the links, has buildZentraleTable compute
 * the correct table of the head office router, and passes it to injectFault, which hides or
 * falsifies entries while the solution stays in the same rows. The row index ties question, input
 * and result together in check. One SeededRandom runs through all draws, so an added, dropped or
 * moved draw changes the question a seed yields. The remaining functions turn a finished question
 * into German, English or Spanish text.
 */
#include "modules/netzwerk/models/routing_models.h"

#include "l10n/localized_text.h"

#include <array>

namespace {

// Indexed by the enum value, so the entries must keep the declaration order of
// RoutingScenarioKind.
constexpr std::array<const char *, 5> kKindNames = {"missingDefault", "missingRemoteLan", "wrongNextHop",
                                                    "completeTable", "missingFullEntry"};
// Indexed by RoutingCityId. The length also sets how many cities generate puts into the shuffle,
// so a new entry changes what existing seeds yield.
constexpr std::array<const char *, 6> kCityNames = {"berlin", "frankfurt", "muenchen", "moenchengladbach",
                                                    "stuttgart", "hannover"};

// A /30 leaves two usable host addresses, one for each router on the link.
const QString kTransferMask = QStringLiteral("255.255.255.252");
// Serves as both network and mask of the default route, and is the value by which injectFault
// finds that row.
const QString kDefaultNetwork = QStringLiteral("0.0.0.0");
const QString kProviderIp = QStringLiteral("90.90.90.1");

// Four plans cover the upper limit of four sites that generate can draw.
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

// Works on a copy and empties just the visible cell. nextHop keeps the correct address, which
// check later compares with the learner's text.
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

// Gives the unlocalised identifier, such as muenchen; RoutingExerciseGenerator::cityName supplies
// the display name.
QString RoutingX::cityName(RoutingCityId city) { return QString::fromLatin1(kCityNames[size_t(city)]); }

// Falls back to the first site when none carries the flag, so the list must not be empty; the text
// functions below test for that before calling it.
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
    // The cast relies on the five enum values running from 0 to 4.
    const auto kind = RoutingScenarioKind(random.nextInt(5));
    const int n = 3 + int(random.nextInt(2));
    QList<RoutingCityId> cities;
    for (int c = 0; c < int(kCityNames.size()); ++c)
        cities.append(RoutingCityId(c));
    // All six cities are shuffled and the first n are used, so no city appears twice.
    random.shuffle(cities);

    QList<RoutingSite> sites;
    for (int i = 0; i < n; ++i) {
        const LanPlan &lan = kLans[size_t(i)];
        // Position 0 becomes the head office; buildZentraleTable and injectFault rely on that
        // index.
        sites.append({cities.at(i), i == 0, QString::fromLatin1(lan.network), QString::fromLatin1(lan.mask), lan.prefix,
                      QStringLiteral("ETH0")});
    }

    // Numbering starts at 1 because ETH0 is the LAN port of each site. Each call hands out the
    // next port of that site, so the order of the calls decides the names.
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
    // With three sites the short circuit skips this draw. Both ends of the extra line take ETH2,
    // since ETH1 already leads to the head office, and number 4 follows the three links above.
    if (n == 4 && random.nextBool()) {
        const QString a = nextIface(1);
        const QString b = nextIface(2);
        links.append(link(4, 1, 2, a, b));
    }
    // Taken after the links to the branches, the uplink becomes ETH3 with three sites and ETH4
    // with four.
    const QString uplink = nextIface(0);
    return injectFault(buildZentraleTable(links, sites, uplink), kind, links, random, sites, uplink);
}

// Rows come in a fixed order: own LAN, transfer networks at the head office, provider network, one
// route per branch, default route. Three sites give 1 + 2 + 1 + 2 + 1 = 7 rows. The order matters
// because inputs and results are keyed by row index and injectFault may draw row by row.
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
        // A link between two branches is not attached to this router, so it yields no connected
        // row.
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
        // Draws 0 to n - 2 and adds 1, so the head office is never picked and at least one branch
        // must exist. The choice is also stored as focusCity, which scenarioText names.
        const RoutingSite &site = sites.at(int(random.nextInt(n - 1)) + 1);
        q.focusCity = site.city;
        return site;
    };

    switch (kind) {
    // Uses no draw and leaves focusCity unset; the text for this kind mentions no branch.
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
            // The focus row is tested first and so costs no draw; swapping the operands would
            // shift the later ones. The default route is static too and can be blanked here.
            if (r.network == lan || random.nextBool())
                r = blanked(r);
        }
        break;
    }
    case RoutingScenarioKind::missingFullEntry: {
        const bool defaultRoute = random.nextBool();
        QString network = kDefaultNetwork;
        // The text of this kind names a city even when the default route is missing, so the first
        // branch is used, without a draw.
        if (defaultRoute)
            q.focusCity = sites.at(1).city;
        else
            network = pickBranch().lanNetwork;
        for (RoutingTableRow &r : q.rows) {
            if (r.network != network)
                continue;
            // network, mask and iface still hold the solution, so whatever displays the row must
            // go by fullEntry to keep them hidden.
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

// Judges static rows even when they carry no fault, so their prefilled next hop has to be handed
// in with the inputs too.
RoutingCheckResult RoutingExerciseGenerator::check(const RoutingQuestion &question,
                                                   const QMap<int, RoutingRowInput> &inputs)
{
    RoutingCheckResult result;
    result.allCorrect = true;
    for (int i = 0; i < question.rows.size(); ++i) {
        const RoutingTableRow &row = question.rows.at(i);
        bool ok = true;
        if (row.judged()) {
            // A missing index gives a row of empty texts, which then fails against a non-empty
            // next hop.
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

QString RoutingExerciseGenerator::cityName(const QString &language, RoutingCityId city)
{
    switch (city) {
    case RoutingCityId::berlin:
        return LocalizedText{"Berlin", "Berlin", "Berlín"}.in(language);
    case RoutingCityId::frankfurt:
        return LocalizedText{"Frankfurt", "Frankfurt", "Fráncfort"}.in(language);
    case RoutingCityId::muenchen:
        return LocalizedText{"München", "Munich", "Múnich"}.in(language);
    case RoutingCityId::moenchengladbach:
        return QStringLiteral("Mönchengladbach");
    case RoutingCityId::stuttgart:
        return QStringLiteral("Stuttgart");
    case RoutingCityId::hannover:
        return LocalizedText{"Hannover", "Hanover", "Hannover"}.in(language);
    }
    return {};
}

QString RoutingExerciseGenerator::scenarioText(const RoutingQuestion &question, const QString &l)
{
    // zentrale needs at least one site, so a default-constructed question yields an empty text.
    if (question.sites.isEmpty())
        return {};
    const QString z = cityName(l, question.zentrale().city);
    const QString f = question.focusCity ? cityName(l, *question.focusCity) : QString();
    switch (question.kind) {
    case RoutingScenarioKind::missingDefault:
        return LocalizedText{"Nach der Einrichtung der Router testest du an Clients in der Zentrale " + z +
                                 " mit ping 8.8.8.8. Die Adresse ist nicht erreichbar. Vervollständige bzw. korrigiere "
                                 "die Routingtabelle, damit Internet-Verkehr funktioniert.",
                             "After configuring the routers you test from clients in HQ " + z +
                                 " with ping 8.8.8.8. The address is not reachable. Complete or fix the routing table "
                                 "so traffic to the Internet works.",
                             "Tras configurar los routers pruebas desde clientes en la central " + z +
                                 " con ping 8.8.8.8. La dirección no es alcanzable. Completa o corrige la tabla de "
                                 "enrutamiento para que funcione Internet."}
            .in(l);
    case RoutingScenarioKind::missingRemoteLan:
        return LocalizedText{"Clients in der Zentrale " + z + " erreichen das LAN in " + f +
                                 " nicht. Vervollständige bzw. korrigiere die statischen Routen am Router der Zentrale.",
                             "Clients in HQ " + z + " cannot reach the LAN in " + f +
                                 ". Complete or fix the static routes on the HQ router.",
                             "Los clientes de la central " + z + " no alcanzan la LAN de " + f +
                                 ". Completa o corrige las rutas estáticas del router central."}
            .in(l);
    case RoutingScenarioKind::wrongNextHop:
        return LocalizedText{"Zentrale " + z + " kann nicht mit " + f +
                                 " kommunizieren. Im Next-Hop steckt ein Fehler. Korrigiere die Routingtabelle.",
                             "HQ " + z + " cannot communicate with " + f +
                                 ". There is an error in the next hop. Correct the routing table.",
                             "La central " + z + " no puede comunicar con " + f +
                                 ". Hay un error en el next hop. Corrige la tabla."}
            .in(l);
    case RoutingScenarioKind::completeTable:
        return LocalizedText{"Vervollständige die fehlenden Next-Hop-Einträge am Router der Zentrale " + z +
                                 ", damit " + f + " (und die anderen Standorte) erreichbar sind.",
                             "Complete the missing next-hop entries on the HQ " + z + " router so that " + f +
                                 " (and other sites) are reachable.",
                             "Completa los next hop que faltan en el router de la central " + z + " para que " + f +
                                 " (y otros sitios) sean alcanzables."}
            .in(l);
    case RoutingScenarioKind::missingFullEntry:
        return LocalizedText{"Am Router der Zentrale " + z + " fehlt ein kompletter statischer Routeneintrag – ohne ihn ist " +
                                 f + " bzw. das Internet nicht erreichbar. Trage Netzwerk, Subnetzmaske, Schnittstelle "
                                     "und Next-Hop ein.",
                             "On the HQ " + z + " router a complete static route is missing – without it " + f +
                                 " or the Internet is unreachable. Enter network, subnet mask, interface and next hop.",
                             "En el router de la central " + z + " falta una ruta estática completa – sin ella " + f +
                                 " o Internet no son alcanzables. Introduce red, máscara, interfaz y next hop."}
            .in(l);
    }
    return {};
}

QString RoutingExerciseGenerator::tableHeading(const RoutingQuestion &question, const QString &language)
{
    if (question.sites.isEmpty())
        return {};
    const QString z = cityName(language, question.zentrale().city);
    return LocalizedText{"Statische Routen auf dem Router " + z, "Static routes on the " + z + " router",
                         "Rutas estáticas en el router de " + z}
        .in(language);
}
