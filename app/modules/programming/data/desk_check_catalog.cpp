// The desk-check catalogue. The ids are stored in instructor tasks and exam simulations: never
// rename or reorder them.

#include "models/desk_check.h"

using namespace Qt::StringLiterals;

namespace {

using D = ProgrammingDifficulty;

// Lines with their indentation in steps of four blanks; the program ends with a line feed.
QString program(std::initializer_list<std::pair<int, const char16_t *>> lines)
{
    // Grows line by line in the order of the list, which is the order the learner reads the
    // program in. An empty list would give an empty string, without even a line feed.
    QString code;
    // Each pair is an indent level and a line of pseudocode. Level 0 adds no blanks and level 2
    // adds eight, so {2, u"status = \"ok\""} becomes eight blanks, the text and a line feed. The
    // level is the sole sign of which lines belong to a branch or loop, as the pseudocode has no
    // closing keyword: a wrong number changes what the program means and with it the expected
    // answers. The texts are plain char16_t literals read up to their terminating null, so umlauts
    // as in höchsteLast come through intact.
    for (const auto &[indent, text] : lines)
        code += QString(indent * 4, QLatin1Char(' ')) + QString::fromUtf16(text) + QLatin1Char('\n');
    // The last line gets its line feed like the others, so there are as many line feeds as program
    // lines. The six lines of desk_easy_disk give six; splitting that text at each line feed would
    // yield a seventh, empty piece.
    return code;
}

// Question on whether a branch or statement runs or a condition is tested. The expected answer
// must be spelled exactly like one of the two options, "ja" or "nein"; nothing here checks that,
// and "wahr" would compile yet match neither. The options keep the same order whatever the answer
// is, so their position gives no hint. In desk_easy_disk the question about the sonst branch
// expects "nein", because 92 > 90 takes the wenn branch.
DeskCheckItem yesNo(const QString &prompt, const QString &expected)
{
    // Position decides the meaning: prompt, kind of answer, expected answer, options. Prompt and
    // expected answer are both strings, so swapping them would not be caught by the compiler.
    return {prompt, DeskCheckAnswerKind::choice, expected, {u"ja"_s, u"nein"_s}};
}

// Same build as yesNo(), but for the value of a truth variable or a returned truth value, so the
// options are the words the pseudocode itself uses. In desk_med_overclock_ram overclock is "wahr"
// after the CPU rule, since 68 < 75, and the function still returns "falsch", because 95 > 90
// switches it off again at the end.
DeskCheckItem truth(const QString &prompt, const QString &expected)
{
    // Both words have to stay as they are in the programs and calls, as in "overclock = falsch",
    // or the learner would be offered values that the pseudocode does not know.
    return {prompt, DeskCheckAnswerKind::choice, expected, {u"wahr"_s, u"falsch"_s}};
}

// Question answered by typing instead of choosing. Numbers are held as text too, such as "64" for
// the sum of the RAM modules. String results are given without the quotation marks of the program:
// plattenStatus(92) sets status = "kritisch", and the expected answer is the bare word. Some
// prompts ask about a call other than the one shown with the program; their answer needs its own
// trace, as with dienstName(21), which matches none of the ports and keeps "andere".
DeskCheckItem text(const QString &prompt, const QString &expected)
{
    // The option list stays empty because there is nothing to choose from; the kind and the
    // options have to change together.
    return {prompt, DeskCheckAnswerKind::text, expected, {}};
}

// Holds six easy, six medium and six hard tasks, in that order. Each entry lists by position id,
// title, description, program, call, difficulty, questions and an optional trace table, with
// std::nullopt where there is none. Expected answers are written by hand and nothing runs the
// pseudocode, so a changed line, data value or call means tracing the program again for each
// question and table row. Programs without parameters repeat their data in the call text, which
// must be kept equal. An id may differ from its content: desk_easy_ping finds the highest of three
// loads.
QList<DeskCheckTask> build()
{
    // Trace rows hold the values after the pass, with i already raised: in desk_easy_ping_sum pass
    // 2 gives summe 8 + 16 = 24 and i 2. Each row needs as many cells as the header. The table's
    // last number is 0 where the rows begin with pass 1, and 1 in desk_hard_min_partition, whose
    // first row is the given start row. In desk_hard_account_lock the reset at index 1 delays the
    // third failure to index 4, so the loop ends with i at 5 and index 5 unread. In
    // desk_med_backup 100 - 20 - 45 - 15 leaves 20, so the job of 30 is skipped.
    return {
        {u"desk_easy_overclock"_s, u"CPU-Temperatur und Overclock"_s,
         u"Ein Tool prüft, ob die CPU overclocken darf. Nur unter 75 °C ist das erlaubt."_s,
         program({{0, u"funktion darfOverclocken(cpuTemp)"}, {1, u"overclock = falsch"}, {1, u"wenn cpuTemp < 75 dann"},
                  {2, u"overclock = wahr"}, {1, u"rückgabe overclock"}}),
         u"darfOverclocken(68)"_s, D::easy,
         {yesNo(u"Wird der wenn-Zweig (cpuTemp < 75) ausgeführt?"_s, u"ja"_s),
          truth(u"Was gibt die Funktion zurück?"_s, u"wahr"_s)},
         std::nullopt},

        {u"desk_easy_disk"_s, u"Festplatte: wenn / sonst"_s,
         u"Über 90 % Belegung gilt als kritisch, sonst als ok. Achte darauf, welcher Zweig läuft."_s,
         program({{0, u"funktion plattenStatus(belegtProzent)"}, {1, u"wenn belegtProzent > 90 dann"},
                  {2, u"status = \"kritisch\""}, {1, u"sonst"}, {2, u"status = \"ok\""}, {1, u"rückgabe status"}}),
         u"plattenStatus(92)"_s, D::easy,
         {yesNo(u"Wird der sonst-Zweig ausgeführt?"_s, u"nein"_s), text(u"Was gibt die Funktion zurück?"_s, u"kritisch"_s)},
         std::nullopt},

        {u"desk_easy_ping"_s, u"Höchste von drei Lasten"_s,
         u"Drei CPU-Lastwerte. Die Funktion merkt sich nacheinander den bisher größten Wert."_s,
         program({{0, u"funktion höchsteLast(a, b, c)"}, {1, u"wert = a"}, {1, u"wenn b > wert dann"}, {2, u"wert = b"},
                  {1, u"wenn c > wert dann"}, {2, u"wert = c"}, {1, u"rückgabe wert"}}),
         u"höchsteLast(14, 22, 9)"_s, D::easy,
         {text(u"Mit welchem Startwert beginnt wert (Parameter a)?"_s, u"14"_s),
          yesNo(u"Wird „wert = b“ ausgeführt?"_s, u"ja"_s), yesNo(u"Wird „wert = c“ ausgeführt?"_s, u"nein"_s),
          text(u"Was gibt die Funktion zurück?"_s, u"22"_s)},
         std::nullopt},

        {u"desk_easy_ping_sum"_s, u"RAM-Riegel addieren"_s,
         u"Vier RAM-Riegel in GB. Trage nach jedem Durchlauf die Werte ein."_s,
         program({{0, u"riegel = [8, 16, 8, 32]"}, {0, u"summe = 0"}, {0, u"i = 0"}, {0, u"solange i < 4"},
                  {1, u"summe = summe + riegel[i]"}, {1, u"i = i + 1"}, {0, u"rückgabe summe"}}),
         u"Programm ohne Parameter (Daten: riegel = [8, 16, 8, 32])"_s, D::easy,
         {text(u"Welchen Wert hat summe am Ende?"_s, u"64"_s), text(u"Was gibt das Programm zurück?"_s, u"64"_s)},
         DeskCheckTraceTable{{u"Durchlauf"_s, u"summe"_s, u"i"_s},
                             {{u"1"_s, u"8"_s, u"1"_s}, {u"2"_s, u"24"_s, u"2"_s}, {u"3"_s, u"32"_s, u"3"_s}, {u"4"_s, u"64"_s, u"4"_s}},
                             0}},

        {u"desk_easy_failed_logins"_s, u"Fehlgeschlagene Logins"_s, u"1 bedeutet Fehlversuch, 0 Erfolg. Zähle die Fehlversuche."_s,
         program({{0, u"codes = [1, 0, 1, 0, 1]"}, {0, u"fehler = 0"}, {0, u"i = 0"}, {0, u"solange i < 5"},
                  {1, u"wenn codes[i] = 1 dann"}, {2, u"fehler = fehler + 1"}, {1, u"i = i + 1"}, {0, u"rückgabe fehler"}}),
         u"Programm ohne Parameter (Daten: codes = [1, 0, 1, 0, 1])"_s, D::easy,
         {text(u"Wie oft läuft der Schleifenkörper?"_s, u"5"_s), text(u"Welchen Wert hat i am Ende?"_s, u"5"_s),
          text(u"Was gibt das Programm zurück?"_s, u"3"_s)},
         std::nullopt},

        {u"desk_easy_port80"_s, u"Dienst per Port"_s, u"Port 22 ist SSH, 80 HTTP, 443 HTTPS, alles andere „andere“."_s,
         program({{0, u"funktion dienstName(port)"}, {1, u"name = \"andere\""}, {1, u"wenn port = 22 dann"}, {2, u"name = \"SSH\""},
                  {1, u"sonst wenn port = 80 dann"}, {2, u"name = \"HTTP\""}, {1, u"sonst wenn port = 443 dann"},
                  {2, u"name = \"HTTPS\""}, {1, u"rückgabe name"}}),
         u"dienstName(80)"_s, D::easy,
         {yesNo(u"Wird der Zweig port = 22 ausgeführt?"_s, u"nein"_s), text(u"Was gibt dienstName(80) zurück?"_s, u"HTTP"_s),
          text(u"Was gäbe dienstName(21) zurück?"_s, u"andere"_s)},
         std::nullopt},

        {u"desk_med_overclock_ram"_s, u"Overclock mit drei Regeln"_s,
         u"CPU unter 75 °C schaltet Overclock ein. RAM über 70 °C oder Last über 90 % schaltet wieder aus – in dieser "
         u"Reihenfolge, jede Regel für sich."_s,
         program({{0, u"funktion darfOverclocken(cpuTemp, ramTemp, last)"}, {1, u"overclock = falsch"},
                  {1, u"wenn cpuTemp < 75 dann"}, {2, u"overclock = wahr"}, {1, u"wenn ramTemp > 70 und overclock dann"},
                  {2, u"overclock = falsch"}, {1, u"wenn last > 90 und overclock dann"}, {2, u"overclock = falsch"},
                  {1, u"rückgabe overclock"}}),
         u"darfOverclocken(68, 60, 95)"_s, D::medium,
         {truth(u"Nach der CPU-Regel: overclock?"_s, u"wahr"_s),
          yesNo(u"Greift die RAM-Regel (ramTemp > 70 und overclock)?"_s, u"nein"_s),
          yesNo(u"Greift die Last-Regel (last > 90 und overclock)?"_s, u"ja"_s),
          truth(u"Was gibt die Funktion zurück?"_s, u"falsch"_s)},
         std::nullopt},

        {u"desk_med_server_load"_s, u"Drosseln mit Grund"_s,
         u"Nur der erste treffende Grund zählt: CPU über 80, sonst RAM über 90, sonst IO über 70. grund bleibt „keiner“, "
         u"wenn nichts greift."_s,
         program({{0, u"funktion mussDrosseln(cpuLast, ramLast, ioLast)"}, {1, u"drosseln = falsch"}, {1, u"grund = \"keiner\""},
                  {1, u"wenn cpuLast > 80 dann"}, {2, u"drosseln = wahr"}, {2, u"grund = \"cpu\""},
                  {1, u"sonst wenn ramLast > 90 dann"}, {2, u"drosseln = wahr"}, {2, u"grund = \"ram\""},
                  {1, u"sonst wenn ioLast > 70 dann"}, {2, u"drosseln = wahr"}, {2, u"grund = \"io\""},
                  {1, u"rückgabe drosseln"}}),
         u"mussDrosseln(75, 95, 88)"_s, D::medium,
         {yesNo(u"Wird der CPU-Zweig ausgeführt?"_s, u"nein"_s), yesNo(u"Wird der IO-Zweig ausgeführt?"_s, u"nein"_s),
          text(u"Welcher Wert steht am Ende in grund?"_s, u"ram"_s), truth(u"Was gibt die Funktion zurück?"_s, u"wahr"_s)},
         std::nullopt},

        {u"desk_med_vlan"_s, u"VLAN und Gastnetz"_s,
         u"Gäste landen immer im Gast-Netz, unabhängig vom VLAN. Sonst: 10 Lager, 20 Büro, 30 Server."_s,
         program({{0, u"funktion vlanName(vlan, gast)"}, {1, u"name = \"unbekannt\""}, {1, u"wenn gast dann"},
                  {2, u"name = \"Gast\""}, {1, u"sonst wenn vlan = 10 dann"}, {2, u"name = \"Lager\""},
                  {1, u"sonst wenn vlan = 20 dann"}, {2, u"name = \"Büro\""}, {1, u"sonst wenn vlan = 30 dann"},
                  {2, u"name = \"Server\""}, {1, u"rückgabe name"}}),
         u"vlanName(20, falsch)"_s, D::medium,
         {yesNo(u"Wird der Gast-Zweig ausgeführt?"_s, u"nein"_s), text(u"Was gibt vlanName(20, falsch) zurück?"_s, u"Büro"_s),
          text(u"Was gäbe vlanName(99, falsch) zurück?"_s, u"unbekannt"_s),
          text(u"Was gäbe vlanName(10, wahr) zurück?"_s, u"Gast"_s)},
         std::nullopt},

        {u"desk_med_alarm_table"_s, u"Paketverlust summiert"_s,
         u"Fünf Messungen. Addiere den Verlust und zähle, wie oft er über 0 liegt."_s,
         program({{0, u"verlust = [0, 4, 0, 7, 2]"}, {0, u"alarme = 0"}, {0, u"summe = 0"}, {0, u"i = 0"}, {0, u"solange i < 5"},
                  {1, u"summe = summe + verlust[i]"}, {1, u"wenn verlust[i] > 0 dann"}, {2, u"alarme = alarme + 1"},
                  {1, u"i = i + 1"}, {0, u"rückgabe alarme"}}),
         u"Programm ohne Parameter (Daten: verlust = [0, 4, 0, 7, 2])"_s, D::medium,
         {text(u"Welchen Wert hat summe am Ende?"_s, u"13"_s),
          text(u"Wie oft wird „alarme = alarme + 1“ ausgeführt?"_s, u"3"_s),
          text(u"Was gibt das Programm zurück?"_s, u"3"_s)},
         std::nullopt},

        {u"desk_med_backup"_s, u"Backup-Kontingent"_s,
         u"100 GB Kontingent. Jeder Job wird nur gestartet, wenn er noch passt. Zu große Jobs werden übersprungen, das "
         u"Kontingent bleibt."_s,
         program({{0, u"kontingent = 100"}, {0, u"jobs = [20, 45, 15, 30]"}, {0, u"ok = 0"}, {0, u"i = 0"}, {0, u"solange i < 4"},
                  {1, u"wenn jobs[i] <= kontingent dann"}, {2, u"kontingent = kontingent - jobs[i]"}, {2, u"ok = ok + 1"},
                  {1, u"i = i + 1"}, {0, u"rückgabe kontingent"}}),
         u"Programm ohne Parameter (Daten: jobs = [20, 45, 15, 30])"_s, D::medium,
         {text(u"Welcher Job wird übersprungen (Index)?"_s, u"3"_s), text(u"Welchen Wert hat ok am Ende?"_s, u"3"_s),
          text(u"Was gibt das Programm zurück?"_s, u"20"_s)},
         std::nullopt},

        {u"desk_med_ticket_priority"_s, u"Ticket-Priorität"_s,
         u"Startpriorität 3. Ausfall setzt 1. Sonst Premium mit SLA unter 4 Stunden → 2. Sonst SLA unter 8 Stunden → 2."_s,
         program({{0, u"funktion ticketPrio(kunde, ausfall, slaStunden)"}, {1, u"prio = 3"}, {1, u"wenn ausfall dann"},
                  {2, u"prio = 1"}, {1, u"sonst wenn kunde = \"premium\" und slaStunden < 4 dann"}, {2, u"prio = 2"},
                  {1, u"sonst wenn slaStunden < 8 dann"}, {2, u"prio = 2"}, {1, u"rückgabe prio"}}),
         u"ticketPrio(\"premium\", falsch, 3)"_s, D::medium,
         {yesNo(u"Wird der Ausfall-Zweig ausgeführt?"_s, u"nein"_s), text(u"Welche prio nach dem Premium-Zweig?"_s, u"2"_s),
          yesNo(u"Wird „slaStunden < 8“ noch geprüft?"_s, u"nein"_s),
          text(u"Was gäbe ticketPrio(\"standard\", falsch, 3) zurück?"_s, u"2"_s)},
         std::nullopt},

        {u"desk_hard_min_partition"_s, u"Kleinste Partition und Engpässe"_s,
         u"Fünf Partitionen in GB frei. Merke Minimum, dessen Index und wie viele unter 50 GB liegen. Start-Zeile ist vorgegeben."_s,
         program({{0, u"frei = [120, 48, 200, 32, 90]"}, {0, u"minFrei = frei[0]"}, {0, u"indexMin = 0"}, {0, u"unter50 = 0"},
                  {0, u"i = 0"}, {0, u"solange i < 5"}, {1, u"wenn frei[i] < 50 dann"}, {2, u"unter50 = unter50 + 1"},
                  {1, u"wenn frei[i] < minFrei dann"}, {2, u"minFrei = frei[i]"}, {2, u"indexMin = i"}, {1, u"i = i + 1"},
                  {0, u"rückgabe minFrei"}}),
         u"Programm ohne Parameter (Daten: frei = [120, 48, 200, 32, 90])"_s, D::hard,
         {text(u"Welchen Wert hat indexMin am Ende?"_s, u"3"_s), text(u"Welchen Wert hat unter50 am Ende?"_s, u"2"_s),
          text(u"Was gibt das Programm zurück?"_s, u"32"_s)},
         DeskCheckTraceTable{{u"Durchlauf"_s, u"i"_s, u"minFrei"_s, u"indexMin"_s, u"unter50"_s},
                             {{u"Start"_s, u"0"_s, u"120"_s, u"0"_s, u"0"_s},
                              {u"1"_s, u"1"_s, u"120"_s, u"0"_s, u"0"_s},
                              {u"2"_s, u"2"_s, u"48"_s, u"1"_s, u"1"_s},
                              {u"3"_s, u"3"_s, u"48"_s, u"1"_s, u"1"_s},
                              {u"4"_s, u"4"_s, u"32"_s, u"3"_s, u"2"_s},
                              {u"5"_s, u"5"_s, u"32"_s, u"3"_s, u"2"_s}},
                             1}},

        {u"desk_hard_account_lock"_s, u"Konto sperren nach 3 Fehlern"_s,
         u"1 = Fehlversuch, 0 = Erfolg (Zähler auf 0). Ab 3 Fehlern hintereinander: sperre = wahr, Schleife endet. "
         u"Bedingung: i < 6 und nicht sperre."_s,
         program({{0, u"versuche = [1, 0, 1, 1, 1, 0]"}, {0, u"fehler = 0"}, {0, u"sperre = falsch"}, {0, u"i = 0"},
                  {0, u"solange i < 6 und sperre = falsch"}, {1, u"wenn versuche[i] = 1 dann"}, {2, u"fehler = fehler + 1"},
                  {2, u"wenn fehler >= 3 dann"}, {3, u"sperre = wahr"}, {1, u"sonst"}, {2, u"fehler = 0"}, {1, u"i = i + 1"},
                  {0, u"rückgabe sperre"}}),
         u"Programm ohne Parameter (Daten: versuche = [1, 0, 1, 1, 1, 0])"_s, D::hard,
         {yesNo(u"Wird der letzte Versuch (Index 5) noch geprüft?"_s, u"nein"_s),
          text(u"Welchen Wert hat i am Ende?"_s, u"5"_s), truth(u"Was gibt das Programm zurück?"_s, u"wahr"_s)},
         std::nullopt},

        {u"desk_hard_vlan_count"_s, u"Zwei Switches, drei Ports"_s,
         u"Zwei Switches à drei Ports in einer Liste (1 = up, 0 = down). Jede innere Zeile ist ein Port. Zähle die Down-Ports."_s,
         program({{0, u"ports = [1, 1, 0, 1, 0, 1]"}, {0, u"sw = 0"}, {0, u"down = 0"}, {0, u"solange sw < 2"}, {1, u"p = 0"},
                  {1, u"solange p < 3"}, {2, u"idx = sw * 3 + p"}, {2, u"wenn ports[idx] = 0 dann"}, {3, u"down = down + 1"},
                  {2, u"p = p + 1"}, {1, u"sw = sw + 1"}, {0, u"rückgabe down"}}),
         u"Programm ohne Parameter (Daten: ports = [1, 1, 0, 1, 0, 1])"_s, D::hard,
         {text(u"An welchem Index ist der zweite Down-Port?"_s, u"4"_s),
          text(u"Wie oft läuft der innere Schleifenkörper?"_s, u"6"_s), text(u"Was gibt das Programm zurück?"_s, u"2"_s)},
         std::nullopt},

        {u"desk_hard_max_load"_s, u"Min, Max und neue Höchstwerte"_s,
         u"Sieben Lastwerte. Führe Minimum, Maximum und die Anzahl neuer Höchstwerte (nach dem ersten Wert) gleichzeitig."_s,
         program({{0, u"last = [40, 38, 55, 52, 70, 65, 90]"}, {0, u"maxLast = last[0]"}, {0, u"minLast = last[0]"},
                  {0, u"sprünge = 0"}, {0, u"i = 1"}, {0, u"solange i < 7"}, {1, u"wenn last[i] > maxLast dann"},
                  {2, u"maxLast = last[i]"}, {2, u"sprünge = sprünge + 1"}, {1, u"wenn last[i] < minLast dann"},
                  {2, u"minLast = last[i]"}, {1, u"i = i + 1"}, {0, u"rückgabe maxLast"}}),
         u"Programm ohne Parameter (Daten: last = [40, 38, 55, 52, 70, 65, 90])"_s, D::hard,
         {text(u"Welchen Wert hat minLast am Ende?"_s, u"38"_s), text(u"Welchen Wert hat sprünge am Ende?"_s, u"3"_s),
          text(u"Was gibt das Programm zurück?"_s, u"90"_s)},
         std::nullopt},

        // Titled after what the program does: it walks three servers with two sensors each.
        {u"desk_hard_temp_loop"_s, u"Drei Server, zwei Sensoren"_s,
         u"Drei Server, je zwei Temperaturfühler in einer flachen Liste. Jede innere Zeile ist ein Sensor. Alarm über 70 °C."_s,
         program({{0, u"temps = [65, 80, 71, 60, 55, 55]"}, {0, u"server = 0"}, {0, u"alarme = 0"}, {0, u"solange server < 3"},
                  {1, u"d = 0"}, {1, u"solange d < 2"}, {2, u"idx = server * 2 + d"}, {2, u"wenn temps[idx] > 70 dann"},
                  {3, u"alarme = alarme + 1"}, {2, u"d = d + 1"}, {1, u"server = server + 1"}, {0, u"rückgabe alarme"}}),
         u"Programm ohne Parameter (Daten: temps = [65, 80, 71, 60, 55, 55])"_s, D::hard,
         {text(u"Wie oft läuft der innere Schleifenkörper?"_s, u"6"_s),
          text(u"Bei welchem Index wird der erste Alarm gezählt?"_s, u"1"_s),
          text(u"Was gibt das Programm zurück?"_s, u"2"_s)},
         std::nullopt},

        {u"desk_hard_vpn_lock"_s, u"VPN mit Sperre und Zeit"_s,
         u"Remote = nicht intern. Nachts = Stunde < 7 oder > 19. Gesperrt blockt immer. Remote ohne MFA blockt. Remote nachts "
         u"blockt. Sonst Zugang."_s,
         program({{0, u"funktion darfVpn(intern, mfaOk, gesperrt, stunde)"}, {1, u"zugang = falsch"}, {1, u"grund = \"ok\""},
                  {1, u"remote = falsch"}, {1, u"wenn intern = falsch dann"}, {2, u"remote = wahr"}, {1, u"nachts = falsch"},
                  {1, u"wenn stunde < 7 oder stunde > 19 dann"}, {2, u"nachts = wahr"}, {1, u"wenn gesperrt dann"},
                  {2, u"grund = \"sperre\""}, {2, u"zugang = falsch"}, {1, u"sonst wenn remote und mfaOk = falsch dann"},
                  {2, u"grund = \"mfa\""}, {1, u"sonst wenn remote und nachts dann"}, {2, u"grund = \"zeit\""}, {1, u"sonst"},
                  {2, u"zugang = wahr"}, {1, u"rückgabe zugang"}}),
         u"darfVpn(falsch, wahr, falsch, 21)"_s, D::hard,
         {truth(u"Welchen Wert hat remote nach dem ersten wenn?"_s, u"wahr"_s), truth(u"Welchen Wert hat nachts?"_s, u"wahr"_s),
          text(u"Welcher Wert steht am Ende in grund?"_s, u"zeit"_s), truth(u"Was gibt die Funktion zurück?"_s, u"falsch"_s),
          truth(u"Was gäbe darfVpn(wahr, falsch, falsch, 21) zurück?"_s, u"wahr"_s)},
         std::nullopt},
    };
}

} // namespace

namespace DeskCheckCatalog {

// Gives callers the one shared list by const reference, so they can read and search it but not
// change it. Because stored data refers to these tasks, a new task needs an id of its own, and
// putting it after the existing ones leaves their positions as they are. Nothing here checks for
// duplicate ids, so two equal ones would both stay in the list.
const QList<DeskCheckTask> &tasks()
{
    // Runs build() once, on the first call, and keeps the result until the program ends; C++
    // guarantees that threads arriving at the same time wait for that one initialisation. Being
    // local to the function also settles the start-up order: a global object in another source
    // file may call tasks() from its constructor and still gets the full list, which a list at
    // namespace scope could not promise. Changes to the catalogue therefore take effect only after
    // a restart.
    static const QList<DeskCheckTask> all = build();
    // The reference stays valid after the call because the list is static; with a plain local
    // variable it would dangle. As the list is const and not rebuilt, references to single tasks
    // also hold until the program shuts down. A caller that stores the result in a QList by value
    // gets a cheap, implicitly shared copy.
    return all;
}

} // namespace DeskCheckCatalog
