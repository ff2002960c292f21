#include "services/achievement_badge_images.h"

namespace AchievementBadgeImages {

namespace {

struct Entry {
    int nr;
    const char *file;
};

constexpr Entry kFiles[] = {
    {1, "01_aller_anfang_ist_leicht.png"},
    {2, "02_warmgelaufen.png"},
    {3, "03_jetzt_wirds_ernst.png"},
    {4, "04_nicht_mehr_aufzuhalten.png"},
    {5, "05_vierstellig.png"},
    {6, "06_fehler_404_fehler_nicht_gefunden.png"},
    {7, "07_unfehlbar.png"},
    {8, "08_einmal_alles_bitte.png"},
    {9, "09_maske_sitzt.png"},
    {10, "10_subnetzmeister.png"},
    {11, "11_packet_whisperer.png"},
    {12, "12_its_always_dns.png"},
    {13, "13_tuersteher.png"},
    {14, "14_kabelsalat.png"},
    {15, "15_das_kabel_wars.png"},
    {16, "16_pc_baumeister.png"},
    {17, "17_raiders_of_the_lost_data.png"},
    {18, "18_hello_database.png"},
    {19, "19_join_the_dark_side.png"},
    {20, "20_select_from_wissen.png"},
    {21, "21_held_von_vizirir.png"},
    {22, "22_sudo_kann_ich_nicht_helfen.png"},
    {23, "23_c_ich_weiss_was_ich_tue.png"},
    {24, "24_it_works_on_my_branch.png"},
    {25, "25_code_verstanden.png"},
    {26, "26_das_hat_system.png"},
    {27, "27_umltimate.png"},
    {28, "28_beziehungskiste.png"},
    {29, "29_netzwerkarchitekt.png"},
    {30, "30_alles_nach_plan.png"},
    {31, "31_generalprobe.png"},
    {32, "32_bestanden_ist_bestanden.png"},
    {33, "33_pruefungsreif.png"},
    {34, "34_ihk_kann_kommen.png"},
    {35, "35_punktlandung.png"},
    {36, "36_aus_schwaeche_wird_staerke.png"},
    {37, "37_ueberlebenskuenstler.png"},
    {38, "38_unsterblich.png"},
    {39, "39_duellist.png"},
    {40, "40_endgegner.png"},
    {41, "41_teil_der_community.png"},
    {42, "42_42.png"},
    {43, "43_nachtschicht.png"},
    {44, "44_fruehschicht.png"},
    {45, "45_achievement_unlocked.png"},
    {46, "46_ave_caesar.png"},
    {47, "47_xor_und_fertig.png"},
    {48, "48_handshake_gelungen.png"},
    {49, "49_voll_verschluesselt.png"},
    {50, "50_schluesselgewalt.png"},
    {51, "51_nutzenmaximierer.png"},
};

} // namespace

QString fileName(int nr)
{
    for (const Entry &e : kFiles) {
        if (e.nr == nr)
            return QString::fromLatin1(e.file);
    }
    return {};
}

QString assetPath(int nr)
{
    const QString file = fileName(nr);
    return file.isEmpty() ? QString() : QString::fromLatin1(kFolder) + file;
}

} // namespace AchievementBadgeImages
