/*
 * Builds the light and the dark theme as plain values. Each factory fills a new ThemeData, leaves
 * scrollbarThickness, scrollbarRadius and buttonRadius at the header's defaults, and derives
 * primaryText last from colours it has already set. Nothing is cached, so each call does the work
 * again.
 */
#include "providers/theme_data.h"
#include "utils/contrast.h"

namespace {

// The value is read as 0xAARRGGBB, so the alpha byte must be written out: 0x000091FC would be
// fully transparent, 0xFF0091FC is opaque.
QColor argb(quint32 v)
{
    return QColor::fromRgba(v);
}

// Replaces the alpha instead of scaling it, with opacity from 0 to 1; `c` is a copy, so the
// caller's colour stays as it was.
QColor withOpacity(QColor c, double opacity)
{
    c.setAlphaF(opacity);
    return c;
}

// Checked against the darkest (light theme) or lightest (dark theme) of the surfaces text sits on.
QColor readablePrimary(const ThemeData &t)
{
    // Each pass starts from the colour the pass before returned, so adjustments build up over the
    // five backgrounds. All five and primary must be set before the call, since an unset QColor is
    // invalid.
    QColor text = t.primary;
    for (const QColor &bg : {t.background, t.card, t.surfaceVariant, t.surfaceContainer, t.dialogBackground})
        text = Contrast::readableOn(text, bg);
    return text;
}

} // namespace

ThemeData ThemeData::lightTheme()
{
    ThemeData t;
    t.dark = false;
    t.seed = argb(0xFF0091FC);
    t.primary = argb(0xFF0091FC);
    t.onPrimary = Qt::white;
    t.secondary = argb(0xFF0091FC);
    t.onSecondary = Qt::white;
    // Toolkit defaults of the light Material theme.
    t.surface = Qt::white;
    // Translucent black lets the surface show through: alpha 0xDE is 222/255, about 87 %, and 0x8A
    // below is 138/255, about 54 %.
    t.onSurface = argb(0xDE000000);
    t.onSurfaceVariant = argb(0x8A000000);
    t.outline = argb(0xFFBDBDBD);
    t.error = argb(0xFFB00020);
    t.background = Qt::white;
    t.card = Qt::white;
    t.divider = argb(0x1F000000);
    t.scrollbarThumb = withOpacity(argb(0xFF0091FC), 0.55);
    t.scrollbarTrack = withOpacity(Qt::black, 0.06);
    t.appBarBackground = Qt::white;
    t.appBarForeground = Qt::black;
    t.appBarIcon = argb(0xFF0091FC);
    t.iconButton = argb(0xFF0091FC);
    // Darker than the brand blue, so white labels keep a contrast of 4.5:1 (3:1 disabled).
    t.buttonBackground = argb(0xFF0072C6);
    t.buttonBackgroundDisabled = argb(0xFFE0E0E0);
    t.buttonForeground = Qt::white;
    t.buttonForegroundDisabled = argb(0xFF6B6B6B);
    t.cardElevation = 1;
    t.cardRadius = 12;
    t.dialogBackground = Qt::white;
    t.listTileIcon = argb(0x8A000000);
    t.listTileText = argb(0xDE000000);
    // Label and hint share one colour in this theme, black at 0x99, which is 153/255 or 60 %; the
    // border's 0x61 is about 38 %.
    t.textFieldLabel = argb(0x99000000);
    t.textFieldHint = argb(0x99000000);
    t.textFieldBorder = argb(0x61000000);
    t.textFieldFocusedBorder = argb(0xFF0091FC);
    t.textFieldRadius = 4;
    t.switchThumbOn = argb(0xFF0091FC);
    t.switchThumbOff = argb(0xFFFAFAFA);
    // The track is the thumb's blue at half opacity, so a change of the thumb colour has to be
    // made here as well.
    t.switchTrackOn = withOpacity(argb(0xFF0091FC), 0.5);
    t.switchTrackOff = argb(0x61000000);
    t.mutedText = argb(0xFF6B6B6B);  // 4.5:1 on the tile greys too
    t.brand = argb(0xFF0091FC);
    t.success = argb(0xFF2E7D32);
    t.warning = argb(0xFFFB8C00);
    t.gold = argb(0xFFF9A825);
    t.surfaceVariant = argb(0xFFFAFAFA);
    t.surfaceContainer = argb(0xFFF2F2F2);
    t.outlineVariant = argb(0xFFD6D6D6);
    t.keypadBackground = argb(0xFFD1D5DB);
    t.keypadKey = Qt::white;
    t.keypadKeyText = argb(0xFF1C1C1E);
    // Must stay after the surface colours above, surfaceVariant and surfaceContainer included,
    // because readablePrimary reads them from `t`.
    t.primaryText = readablePrimary(t);
    return t;
}

ThemeData ThemeData::darkTheme()
{
    ThemeData t;
    t.dark = true;
    t.seed = argb(0xFF4DAAFD);
    t.primary = argb(0xFF4DAAFD);
    t.onPrimary = Qt::white;
    t.secondary = argb(0xFF4DAAFD);
    t.onSecondary = Qt::white;
    t.surface = argb(0xFF1E1E1E);
    t.onSurface = argb(0xFFF5F5F5);
    t.onSurfaceVariant = argb(0xFFD0D0D0);
    t.outline = argb(0xFF5A5A5A);
    t.error = argb(0xFFFF8A80);
    t.background = argb(0xFF121212);
    t.card = argb(0xFF1E1E1E);
    // Opaque, unlike the light theme's divider, so it looks the same on every surface.
    t.divider = argb(0xFF5A5A5A);
    t.scrollbarThumb = withOpacity(argb(0xFF4DAAFD), 0.65);
    t.scrollbarTrack = withOpacity(Qt::white, 0.08);
    t.appBarBackground = argb(0xFF1E1E1E);
    t.appBarForeground = argb(0xFFF5F5F5);
    t.appBarIcon = argb(0xFF4DAAFD);
    t.iconButton = argb(0xFF4DAAFD);
    t.buttonBackground = argb(0xFF1976D2);  // white labels at 4.5:1
    t.buttonBackgroundDisabled = argb(0xFF616161);
    t.buttonForeground = Qt::white;
    t.buttonForegroundDisabled = withOpacity(Qt::white, 0.70);
    t.cardElevation = 1;
    t.cardRadius = 12;
    t.dialogBackground = argb(0xFF1E1E1E);
    t.listTileIcon = argb(0xFFD0D0D0);
    t.listTileText = argb(0xFFF5F5F5);
    t.textFieldLabel = argb(0xFFD0D0D0);
    // The label's grey at 80 %, so the hint is fainter than the label here.
    t.textFieldHint = withOpacity(argb(0xFFD0D0D0), 0.80);
    t.textFieldBorder = argb(0xFF5A5A5A);
    t.textFieldFocusedBorder = argb(0xFF4DAAFD);
    // Rounder than the light theme's 4, so switching themes changes the shape of text fields as
    // well as their colours.
    t.textFieldRadius = 8;
    t.switchThumbOn = argb(0xFF4DAAFD);
    t.switchThumbOff = argb(0xFFBDBDBD);
    t.switchTrackOn = withOpacity(argb(0xFF4DAAFD), 0.45);
    t.switchTrackOff = argb(0xFF5A5A5A);
    t.mutedText = argb(0xFF9E9E9E);
    t.brand = argb(0xFF0091FC);
    t.success = argb(0xFF66BB6A);
    t.warning = argb(0xFFFFA726);
    t.gold = argb(0xFFF9A825);
    t.surfaceVariant = argb(0xFF1E1E1E);
    t.surfaceContainer = argb(0xFF1E1E1E);
    t.outlineVariant = argb(0xFF424242);
    t.keypadBackground = argb(0xFF1C1C1E);
    // The keys stay white with dark text, as in the light theme; only the keypad's background
    // differs.
    t.keypadKey = Qt::white;
    t.keypadKeyText = argb(0xFF1C1C1E);
    // Four of the five backgrounds are 0xFF1E1E1E here and the page is the darker 0xFF121212.
    t.primaryText = readablePrimary(t);
    return t;
}
