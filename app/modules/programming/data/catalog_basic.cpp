/*
 * Supplies the introductory even-or-odd task as a complete TaskDef: German text, test cases,
 * starter and model bodies in three languages, and the pseudocode in solution order. The bodies
 * hold only the inside of the method; CatalogBuilder puts the class or script around them.
 */
#include "data/catalog_parts.h"

using namespace CatalogBuilder;

namespace CatalogParts {

// Builds a new list on each call, so a caller may change its copy without affecting later calls.
QList<TaskDef> basicTasks()
{
    // The model solutions compare the remainder with 0, not with 1, because in C#, PHP and Java
    // the remainder takes the sign of the dividend: -4 % 2 is 0 and gives true, while -3 % 2 is -1
    // and must give false. Fields are filled by position, and signature, function name, starter
    // body and solution body are all strings, so swapping two of them still compiles. A further
    // task goes into this list as another TaskDef.
    return {
        TaskDef{
            u"ae_easy_even_odd"_s,
            u"Gerade oder ungerade?"_s,
            u"Implementiere eine Funktion, die prüft, ob eine ganze Zahl gerade ist.\n\n"
            u"• Rückgabe: true, wenn die Zahl gerade ist\n"
            u"• Rückgabe: false, wenn die Zahl ungerade ist\n\n"
            u"Eine Zahl ist gerade, wenn der Rest bei Division durch 2 gleich 0 ist."_s,
            ownMethodIntro,
            {{u"istGerade(zahl : Integer) : Boolean"_s,
              u"Die zu implementierende Methode. Parameter zahl ist die zu prüfende ganze Zahl. Rückgabe true bei gerader, false bei ungerader Zahl."_s}},
            examples({{u"0"_s, u"true"_s}, {u"2"_s, u"true"_s}, {u"3"_s, u"false"_s}, {u"-4"_s, u"true"_s}, {u"17"_s, u"false"_s}}),
            ProgrammingTrack::ae,
            ProgrammingDifficulty::easy,
            {{u"istGerade(0)"_s, 0, true},
             {u"istGerade(2)"_s, 2, true},
             {u"istGerade(3)"_s, 3, false},
             {u"istGerade(-4)"_s, -4, true},
             {u"istGerade(17)"_s, 17, false}},
            {u"public static bool IstGerade(int zahl)"_s, u"IstGerade"_s, todo(u"return false;"_s), u"return zahl % 2 == 0;\n"_s},
            {u"function istGerade(int $zahl): bool"_s, u"istGerade"_s, todo(u"return false;"_s), u"return $zahl % 2 === 0;\n"_s},
            {u"public static boolean istGerade(int zahl)"_s, u"istGerade"_s, todo(u"return false;"_s), u"return zahl % 2 == 0;\n"_s},
            {{u"start"_s, u"START"_s},
             {u"read"_s, u"Lese Zahl n ein"_s},
             {u"mod"_s, u"Berechne Rest = n MOD 2"_s},
             {u"check"_s, u"WENN Rest = 0 DANN"_s},
             {u"true"_s, u"    Ergebnis = wahr"_s},
             {u"false"_s, u"SONST Ergebnis = falsch"_s},
             {u"end"_s, u"ENDE (gib Ergebnis zurück)"_s}},
        },
    };
}

} // namespace CatalogParts
