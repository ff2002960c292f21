// Business report tasks: the reference walks a built-in scenario and writes the report calls as
// one protocol text. Patterns ignore case unless a rule says cs().

#include "services/checker_support.h"

namespace CheckerSupport {

namespace {

// Shared by the three rule functions below. The word boundaries keep names such as "format" or
// "meanwhile" from counting as a loop, and "für" admits German pseudocode.
const QString loop = uR"(\b(for|while|foreach|für)\b)"_s;

// Each rule adds its own message, so a pupil sees all gaps at once, and an empty list means that
// every rule was met. Regular expressions run on the collapsed text, while name lookups and the
// length test run on the normalized one.
QStringList ticketIssues(const Forms &f)
{
    const QString &s = f.collapsed;
    const QString &n = f.normalized;
    Issues i;
    i.unless(ci(s, loop), u"Schleife über die Tickets fehlt."_s);
    i.unless(codeHasAny(n, {u"istAbgeschlossen"_s, u"isCompleted"_s, u"isClosed"_s, u"estaCompletado"_s, u"esCompletado"_s}),
             u"Aufruf von istAbgeschlossen / isCompleted fehlt."_s);
    i.unless(codeHasAny(n, {u"ermittleGrenze"_s, u"getLimit"_s, u"obtenerLimite"_s, u"obtenerLímite"_s}),
             u"Aufruf von ermittleGrenze / getLimit fehlt."_s);
    i.unless(codeHasAny(n, {u"meldeVerspaetung"_s, u"meldeVerspätung"_s, u"reportDelay"_s, u"reportLateness"_s, u"informarRetraso"_s}),
             u"Aufruf von meldeVerspaetung / reportDelay fehlt."_s);
    i.unless(codeHasAny(n, {u"speichereStatistik"_s, u"saveStatistics"_s, u"guardarEstadistica"_s, u"guardarEstadística"_s}),
             u"Aufruf von speichereStatistik / saveStatistics fehlt."_s);
    // The first alternative needs a word character right after the sign. The "zeit" alternatives
    // also accept a right side that starts otherwise, as in "zeit > $grenze".
    i.unless(ci(s, uR"(>\s*\w+|zeit\s*>|bearbeitungszeit\s*>)"_s), u"Vergleich Bearbeitungszeit > Grenze fehlt."_s);
    // A slash or a word for average is enough; the message appears only when both are missing.
    i.when(!n.contains(QLatin1Char('/')) && !ci(s, uR"(durchschnitt|average|avg)"_s), u"Berechnung des Durchschnitts fehlt."_s);
    // Names from the task's signature are taken out first, so that they don't count towards the 25
    // characters below which the answer is treated as not yet written.
    const QString rest = withoutWords(n, {u"werteticketsaus"_s, u"evaluatetickets"_s, u"evaluartickets"_s, u"loesung"_s,
                                          u"solution"_s, u"solucion"_s, u"public"_s, u"static"_s, u"void"_s, u"function"_s,
                                          u"tickets"_s});
    i.when(rest.size() < 25, u"Implementierung fehlt noch."_s);
    return i.list;
}

// Row columns are ticket number, priority, processing time and status. For "beispiel", 4712 and
// 4714 are not completed and 4711 stays within its limit (35 against 90). 4713 (75 over 60) and
// 4715 (130 over 30) are late, so the statistics part reads "2,102.5".
QVariant ticketRef(const QVariant &in)
{
    static const QHash<QString, QList<QList<int>>> scenarios{
        {u"beispiel"_s, {{4711, 2, 35, 2}, {4712, 4, 90, 1}, {4713, 3, 75, 2}, {4714, 1, 20, 0}, {4715, 4, 130, 2}}},
        {u"keine_abgeschlossen"_s, {{1, 2, 50, 0}, {2, 4, 200, 1}}},
        {u"rechtzeitig"_s, {{10, 2, 40, 2}, {11, 3, 50, 2}, {12, 4, 20, 2}}},
        {u"eine"_s, {{100, 4, 100, 2}, {101, 1, 10, 0}}}};
    QList<qint64> late;
    double sum = 0;
    // An unknown scenario name yields an empty list, which ends in a report without tickets and
    // the statistics "0,0.0".
    for (const QList<int> &row : scenarios.value(in.toString())) {
        // Status 2 is the completed state; "keine_abgeschlossen" holds only 0 and 1, so nothing is
        // reported there.
        if (row.at(3) != 2)
            continue;
        const int priority = row.at(1);
        // A priority outside 1 to 4 gets limit 0, which makes any positive time late.
        const int limit = priority == 1 ? 120 : priority == 2 ? 90 : priority == 3 ? 60 : priority == 4 ? 30 : 0;
        // The comparison is strict: a time equal to the limit is still on time.
        if (row.at(2) > limit) {
            late << row.at(0);
            sum += row.at(2);
        }
    }
    // Without the empty check, 0 / 0 would put a NaN into the text.
    const double average = late.isEmpty() ? 0.0 : sum / double(late.size());
    // The result is compared as text, so labels, separators and the single decimal place are part
    // of the expected answer.
    return QString(u"melde:"_s + joinedNumbers(late) + u" | statistik:"_s + QString::number(late.size()) + u","_s
                   + QString::number(average, 'f', 1));
}

QStringList licenseIssues(const Forms &f)
{
    const QString &s = f.collapsed;
    const QString &n = f.normalized;
    Issues i;
    i.unless(ci(s, loop), u"Schleife über die Lizenzen fehlt."_s);
    i.unless(codeHasAny(n, {u"getAnzahl"_s, u"getCount"_s, u"obtenerCantidad"_s}), u"Aufruf von getAnzahl / getCount fehlt."_s);
    i.unless(codeHasAny(n, {u"getLizenz"_s, u"getLicense"_s, u"obtenerLicencia"_s}), u"Aufruf von getLizenz / getLicense fehlt."_s);
    i.unless(codeHasAny(n, {u"istAktiv"_s, u"isActive"_s, u"estaActiva"_s, u"esActiva"_s}), u"Prüfung istAktiv / isActive fehlt."_s);
    i.unless(ci(s, uR"(gettagerest|tagerest|resttage|getdaysremaining|daysremaining|obtenerdiasrestantes|diasrestantes)"_s),
             u"Abfrage der Resttage fehlt (getTageRest / getDaysRemaining)."_s);
    // Both operand orders count, "tage < 15" as well as "15 > tage".
    i.unless(cs(s, uR"(<\s*15|15\s*>)"_s), u"Vergleich mit weniger als 15 Resttagen fehlt."_s);
    i.unless(codeHasAny(n, {u"verlaengere"_s, u"verlangere"_s, u"extend"_s, u"prolongar"_s}), u"Aufruf von verlaengere / extend fehlt."_s);
    // The word boundaries refuse longer numbers such as 3650.
    i.unless(cs(s, uR"(\b365\b)"_s), u"Verlängerung um 365 Tage fehlt."_s);
    i.unless(codeHasAny(n, {u"sperren"_s, u"lock"_s, u"bloquear"_s}), u"Aufruf von sperren / lock fehlt."_s);
    i.unless(codeHasAny(n, {u"meldeGesperrteLizenz"_s, u"reportLockedLicense"_s, u"informarLicenciaBloqueada"_s}),
             u"Aufruf von meldeGesperrteLizenz / reportLockedLicense fehlt."_s);
    i.unless(codeHasAny(n, {u"erstelleVerlaengerungsauftrag"_s, u"erstelleVerlangerungsauftrag"_s, u"createExtensionOrder"_s,
                            u"crearPedidoExtension"_s, u"crearPedidoExtensión"_s}),
             u"Aufruf von erstelleVerlaengerungsauftrag / createExtensionOrder fehlt."_s);
    // The limit is 40 characters here, against 25 for the tickets, because more calls are
    // required.
    const QString rest = withoutWords(n, {u"pruefelizenzen"_s, u"loesung"_s, u"public"_s, u"static"_s, u"void"_s, u"function"_s}, false);
    i.when(rest.size() < 40, u"Implementierung fehlt noch."_s);
    return i.list;
}

// An inactive licence is only locked, whatever its remaining days. An active one below 15 days is
// both extended and ordered. For "beispiel", 101 and 105 are locked, 102 and 104 are extended and
// ordered, and 103 with 60 days appears nowhere.
QVariant licenseRef(const QVariant &in)
{
    struct Licence {
        int number;
        bool active;
        int daysLeft;
    };
    static const QHash<QString, QList<Licence>> scenarios{
        {u"beispiel"_s, {{101, false, 40}, {102, true, 10}, {103, true, 60}, {104, true, 14}, {105, false, 5}}},
        {u"ok"_s, {{1, true, 100}, {2, true, 15}, {3, true, 30}}},
        {u"inaktiv"_s, {{1, false, 10}, {2, false, 100}}},
        {u"grenze"_s, {{9, true, 15}}},
        {u"null_tage"_s, {{77, true, 0}}}};
    QList<qint64> locked, extended, orders;
    // This is a copy, so raising daysLeft below leaves the static table unchanged for the next
    // call.
    QList<Licence> licences = scenarios.value(in.toString());
    for (Licence &licence : licences) {
        // The active test has to come first: 105 has 5 days left but must be locked, not extended.
        if (!licence.active) {
            locked << licence.number;
        } else if (licence.daysLeft < 15) {
            licence.daysLeft += 365;
            extended << licence.number;
            orders << licence.number;
        }
    }
    return QString(u"sperre:"_s + joinedNumbers(locked) + u" | verl:"_s + joinedNumbers(extended) + u" | auftrag:"_s + joinedNumbers(orders));
}

QStringList commissionIssues(const Forms &f)
{
    const QString &s = f.collapsed;
    const QString &n = f.normalized;
    Issues i;
    i.unless(ci(s, loop), u"Schleife über VKA fehlt."_s);
    i.unless(codeHasAny(n, {u"getorderdata"_s, u"getauftrag"_s}), u"Aufruf von getOrderData fehlt."_s);
    i.unless(codeHasAny(n, {u"getagentdata"_s, u"getvertreter"_s}), u"Aufruf von getAgentData fehlt."_s);
    i.unless(codeHasAny(n, {u"getcustomerdata"_s, u"getkunde"_s}), u"Aufruf von getCustomerData fehlt."_s);
    i.unless(codeHasAny(n, {u"printorderdata"_s}), u"Aufruf von printOrderData fehlt."_s);
    i.unless(codeHasAny(n, {u"printagentdata"_s}), u"Aufruf von printAgentData fehlt."_s);
    i.unless(codeHasAny(n, {u"printcustomerdata"_s}), u"Aufruf von printCustomerData fehlt."_s);
    i.unless(codeHasAny(n, {u"printsum"_s}), u"Aufruf von printSum fehlt."_s);
    i.unless(codeHasAny(n, {u"printmaxtext"_s}), u"Aufruf von printMaxText fehlt."_s);
    // One of the three total texts is enough to satisfy this rule.
    i.unless(ci(s, uR"(summe|vertreter\s*gesamt|summen\s*gesamt)"_s),
             u"Summentexte („Summe“ / „Vertreter Gesamt“ / „Summen Gesamt“) fehlen."_s);
    i.unless(codeHasAny(n, {u"getnetto"_s, u"netto"_s}), u"Verwendung von getNetto / netto fehlt."_s);
    i.unless(codeHasAny(n, {u"getprov"_s, u"prov"_s}), u"Verwendung von getProv / prov fehlt."_s);
    const QString rest = withoutWords(n, {u"erstelleabrechnung"_s, u"loesung"_s, u"public"_s, u"static"_s, u"void"_s, u"function"_s}, false);
    i.when(rest.size() < 80, u"Implementierung fehlt noch."_s);
    return i.list;
}

// A control-break report: rows must be grouped by agent and, within an agent, by customer, because
// a group ends as soon as the number changes. "einzeln" gives
// A:100|C:200|O:300|S:Summe|S:Vertreter Gesamt|S:Summen Gesamt|MAX:100.
QVariant commissionRef(const QVariant &in)
{
    struct Scenario {
        QList<QList<int>> rows;  // agent, customer, order
        QHash<int, QPair<double, double>> orders;  // net, commission
    };
    static const QHash<QString, Scenario> scenarios{
        {u"beispiel"_s,
         {{{4711, 22333, 88101}, {4711, 22333, 88102}, {4711, 22444, 88110}, {4812, 23001, 89001}},
          {{88101, {1000.0, 50.0}}, {88102, {500.0, 25.0}}, {88110, {800.0, 40.0}}, {89001, {400.0, 20.0}}}}},
        {u"einzeln"_s, {{{100, 200, 300}}, {{300, {50.0, 5.0}}}}},
        {u"ein_kunde"_s, {{{7, 70, 1}, {7, 70, 2}, {7, 70, 3}}, {{1, {10.0, 1.0}}, {2, {20.0, 2.0}}, {3, {30.0, 3.0}}}}},
        {u"max_zweiter"_s,
         {{{10, 11, 100}, {20, 21, 200}, {20, 21, 201}}, {{100, {100.0, 10.0}}, {200, {80.0, 8.0}}, {201, {90.0, 9.0}}}}},
        {u"gleichstand"_s, {{{1, 10, 100}, {2, 20, 200}}, {{100, {500.0, 50.0}}, {200, {500.0, 50.0}}}}}};
    const Scenario scenario = scenarios.value(in.toString());
    QStringList tokens;
    // -1 stands for "no open group", which works because the scenario numbers are positive.
    // bestSum starts below zero so that even an agent with a total of 0 can become the best one.
    int agent = -1, customer = -1, bestAgent = -1;
    double agentSum = 0.0, bestSum = -1.0;
    const auto flushCustomer = [&] {
        if (customer != -1)
            tokens << u"S:Summe"_s;
    };
    // The customer subtotal has to precede the agent total. The sum is compared before it is
    // reset, and clearing customer makes the next agent print its customer line even if the
    // customer number is the same.
    const auto closeAgent = [&] {
        flushCustomer();
        tokens << u"S:Vertreter Gesamt"_s;
        // The strict comparison keeps the earlier agent on a tie: in "gleichstand" both reach 500,
        // and the result is MAX:1. In "max_zweiter", agent 20 wins with 80 + 90 = 170 against 100.
        if (agentSum > bestSum) {
            bestSum = agentSum;
            bestAgent = agent;
        }
        agentSum = 0.0;
        customer = -1;
    };
    for (const QList<int> &row : scenario.rows) {
        if (row.at(0) != agent) {
            // This must run before agent is overwritten, since closeAgent stores the old number as
            // bestAgent.
            if (agent != -1)
                closeAgent();
            tokens << u"A:"_s + QString::number(row.at(0));
            agent = row.at(0);
        }
        // After an agent change customer is -1, so the customer line is written without a second
        // subtotal.
        if (row.at(1) != customer) {
            if (customer != -1)
                tokens << u"S:Summe"_s;
            tokens << u"C:"_s + QString::number(row.at(1));
            customer = row.at(1);
        }
        tokens << u"O:"_s + QString::number(row.at(2));
        // Only the net amount enters the agent total; an order number missing from the hash would
        // add 0.
        agentSum += scenario.orders.value(row.at(2)).first;
    }
    // The last agent has no following row to close it. With no rows at all this is skipped, and
    // the report is S:Summen Gesamt|MAX:-1.
    if (agent != -1)
        closeAgent();
    tokens << u"S:Summen Gesamt"_s << u"MAX:"_s + QString::number(bestAgent);
    return tokens.join(QLatin1Char('|'));
}

} // namespace

// Each task id is tied to its source rules, its reference and a text comparison, as all three
// references return one string.
void addBusinessRunners(RunnerTable &table)
{
    addRunner(table, "ae_medium_support_tickets", ticketIssues, ticketRef, sameText);
    addRunner(table, "ae_hard_licenses", licenseIssues, licenseRef, sameText);
    addRunner(table, "ae_hard_commission_report", commissionIssues, commissionRef, sameText);
}

} // namespace CheckerSupport
