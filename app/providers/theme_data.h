/*
 * Describes a whole theme as one copyable value that the two factories fill and QML reads by
 * property name. The struct sends no signals of its own: ThemeProvider returns one of the two
 * themes from its theme property, and its changed signal makes bindings read a complete new value.
 */
#pragma once

#include <QColor>
#include <QObject>
#include <QtQml/qqmlregistration.h>

// The colours and shapes of one complete theme; screens read these instead of literal colours.
struct ThemeData {
    // A gadget has properties but no signals, so each one is CONSTANT and read-only for QML, and a
    // theme changes only by being replaced as a whole. A new field needs a property line here as
    // well as a member below, or QML cannot see it.
    Q_GADGET
    QML_VALUE_TYPE(themeData)
    Q_PROPERTY(bool dark MEMBER dark CONSTANT)
    Q_PROPERTY(QColor seed MEMBER seed CONSTANT)
    Q_PROPERTY(QColor primary MEMBER primary CONSTANT)
    Q_PROPERTY(QColor onPrimary MEMBER onPrimary CONSTANT)
    Q_PROPERTY(QColor secondary MEMBER secondary CONSTANT)
    Q_PROPERTY(QColor onSecondary MEMBER onSecondary CONSTANT)
    Q_PROPERTY(QColor surface MEMBER surface CONSTANT)
    Q_PROPERTY(QColor onSurface MEMBER onSurface CONSTANT)
    Q_PROPERTY(QColor onSurfaceVariant MEMBER onSurfaceVariant CONSTANT)
    Q_PROPERTY(QColor outline MEMBER outline CONSTANT)
    Q_PROPERTY(QColor error MEMBER error CONSTANT)
    Q_PROPERTY(QColor background MEMBER background CONSTANT)
    Q_PROPERTY(QColor card MEMBER card CONSTANT)
    Q_PROPERTY(QColor divider MEMBER divider CONSTANT)
    Q_PROPERTY(QColor scrollbarThumb MEMBER scrollbarThumb CONSTANT)
    Q_PROPERTY(QColor scrollbarTrack MEMBER scrollbarTrack CONSTANT)
    Q_PROPERTY(int scrollbarThickness MEMBER scrollbarThickness CONSTANT)
    Q_PROPERTY(int scrollbarRadius MEMBER scrollbarRadius CONSTANT)
    Q_PROPERTY(QColor appBarBackground MEMBER appBarBackground CONSTANT)
    Q_PROPERTY(QColor appBarForeground MEMBER appBarForeground CONSTANT)
    Q_PROPERTY(QColor appBarIcon MEMBER appBarIcon CONSTANT)
    Q_PROPERTY(QColor iconButton MEMBER iconButton CONSTANT)
    Q_PROPERTY(QColor buttonBackground MEMBER buttonBackground CONSTANT)
    Q_PROPERTY(QColor buttonBackgroundDisabled MEMBER buttonBackgroundDisabled CONSTANT)
    Q_PROPERTY(QColor buttonForeground MEMBER buttonForeground CONSTANT)
    Q_PROPERTY(QColor buttonForegroundDisabled MEMBER buttonForegroundDisabled CONSTANT)
    Q_PROPERTY(int buttonRadius MEMBER buttonRadius CONSTANT)
    Q_PROPERTY(int cardElevation MEMBER cardElevation CONSTANT)
    Q_PROPERTY(int cardRadius MEMBER cardRadius CONSTANT)
    Q_PROPERTY(QColor dialogBackground MEMBER dialogBackground CONSTANT)
    Q_PROPERTY(QColor listTileIcon MEMBER listTileIcon CONSTANT)
    Q_PROPERTY(QColor listTileText MEMBER listTileText CONSTANT)
    Q_PROPERTY(QColor textFieldLabel MEMBER textFieldLabel CONSTANT)
    Q_PROPERTY(QColor textFieldHint MEMBER textFieldHint CONSTANT)
    Q_PROPERTY(QColor textFieldBorder MEMBER textFieldBorder CONSTANT)
    Q_PROPERTY(QColor textFieldFocusedBorder MEMBER textFieldFocusedBorder CONSTANT)
    Q_PROPERTY(int textFieldRadius MEMBER textFieldRadius CONSTANT)
    Q_PROPERTY(QColor switchThumbOn MEMBER switchThumbOn CONSTANT)
    Q_PROPERTY(QColor switchThumbOff MEMBER switchThumbOff CONSTANT)
    Q_PROPERTY(QColor switchTrackOn MEMBER switchTrackOn CONSTANT)
    Q_PROPERTY(QColor switchTrackOff MEMBER switchTrackOff CONSTANT)
    Q_PROPERTY(QColor mutedText MEMBER mutedText CONSTANT)
    Q_PROPERTY(QColor primaryText MEMBER primaryText CONSTANT)
    Q_PROPERTY(QColor brand MEMBER brand CONSTANT)
    Q_PROPERTY(QColor success MEMBER success CONSTANT)
    Q_PROPERTY(QColor warning MEMBER warning CONSTANT)
    Q_PROPERTY(QColor gold MEMBER gold CONSTANT)
    Q_PROPERTY(QColor surfaceVariant MEMBER surfaceVariant CONSTANT)
    Q_PROPERTY(QColor surfaceContainer MEMBER surfaceContainer CONSTANT)
    Q_PROPERTY(QColor outlineVariant MEMBER outlineVariant CONSTANT)
    Q_PROPERTY(QColor keypadBackground MEMBER keypadBackground CONSTANT)
    Q_PROPERTY(QColor keypadKey MEMBER keypadKey CONSTANT)
    Q_PROPERTY(QColor keypadKeyText MEMBER keypadKeyText CONSTANT)

public:
    // A default-constructed ThemeData has sizes but no valid colours; it is a usable theme only
    // once a factory has filled it.
    bool dark = false;
    QColor seed, primary, onPrimary, secondary, onSecondary;
    // In the light theme onSurface and onSurfaceVariant are translucent, so the colour seen
    // depends on what lies beneath them.
    QColor surface, onSurface, onSurfaceVariant, outline, error;
    // background and card are among the surfaces primaryText is adjusted for, so changing them can
    // change that colour too.
    QColor background, card, divider;
    QColor scrollbarThumb, scrollbarTrack;
    // Neither factory sets the thickness or the radius, so these defaults hold for both themes.
    int scrollbarThickness = 5;
    int scrollbarRadius = 8;
    QColor appBarBackground, appBarForeground, appBarIcon, iconButton;
    // The disabled colours are values of their own, not derived from the enabled ones, and have to
    // be adjusted separately.
    QColor buttonBackground, buttonBackgroundDisabled, buttonForeground, buttonForegroundDisabled;
    // Also left alone by the factories: a change here reaches both themes.
    int buttonRadius = 12;
    // Both factories set the card's elevation and radius again, so a change to these two defaults
    // alone does not show in either theme.
    int cardElevation = 1;
    int cardRadius = 12;
    // dialogBackground also counts among the surfaces primaryText is adjusted for.
    QColor dialogBackground, listTileIcon, listTileText;
    QColor textFieldLabel, textFieldHint, textFieldBorder, textFieldFocusedBorder;
    // The dark theme replaces this with 8.
    int textFieldRadius = 4;
    // In both factories switchTrackOn is the switchThumbOn colour made translucent, at 0.5 in the
    // light theme and 0.45 in the dark one.
    QColor switchThumbOn, switchThumbOff, switchTrackOn, switchTrackOff;
    QColor mutedText;
    // The primary hue where it is the colour of text: primary itself only where it reads.
    QColor primaryText;
    // The logo blue, the same in both themes (primary is lighter in the dark one).
    QColor brand;
    // Right answers and wins, streaks and pending states, stars and highlights.
    QColor success, warning, gold;
    // Tiles and panels set off from the page, and their border.
    QColor surfaceVariant, surfaceContainer, outlineVariant;
    // The key and its text are the same in both themes, so their contrast does not depend on the
    // mode.
    QColor keypadBackground, keypadKey, keypadKeyText;

    // Compares member by member, so a field added later is included without a change here.
    bool operator==(const ThemeData &) const = default;

    // Returns a new value on each call, primaryText worked out again; changing the returned copy
    // affects no other holder of a theme.
    static ThemeData lightTheme();
    static ThemeData darkTheme();
};
