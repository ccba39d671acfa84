#pragma once

#include "taskbar/magnification/MagnificationOptions.h"
#include "taskbar/magnification/views/MagnifiedCopyPicture.h"

#include <QImage>
#include <QObject>
#include <QPointer>
#include <QRectF>
#include <QWidget>

#include <functional>
#include <optional>

namespace deze {

class TaskbarSwellCoordinator;

// What a magnifiable item hands the engine on every update of its view.
struct SwellProbeValues {
    QImage image;
    bool imageIsTemplate = false; // a one-colour shape tinted in the copy's text colour
    std::optional<QString> glyph;
    QString location = QStringLiteral("bottomL");
    bool workspace = false;
    bool stackBadge = false;
    bool flippedX = false;
    bool lightColorMode = false;
    QString lightTextColor = QStringLiteral("#000000");
    bool boldText = false;
    QString mode = QStringLiteral("None");
    MagnificationProfile profile { 30, 5, 30, 200 };
    bool allowed = true;
    bool overflow = false;
    std::optional<QRectF> visualRect; // in the item's coordinates; none: the whole item
    bool coverContent = true;
    bool hideOriginalOnZoom = false;
    bool matchSideTaskbarRotation = false;
    double iconOpacity = 1.0;
    bool smoothMinification = false; // trilinear rather than linear
    std::optional<QRectF> labelIconRect;
    double labelExtraWidth = 0;
    // Draws the item's label at a size and device pixel ratio; present only for labels.
    std::function<QImage(QSizeF, double)> render;
};

// The text colour mode, colour and weight of the bar that holds `item`, as its copies draw them.
void takeTextLook(SwellProbeValues& values, const QWidget& item);

// The engine's handle on one magnifiable item (the widget it watches). It registers itself with
// the coordinator while its widget is shown in a window.
class SwellProbe final : public QObject {
    Q_OBJECT
public:
    // `covered` is told when the engine shows the item's copy (true) and when it stops (false).
    SwellProbe(TaskbarSwellCoordinator& coordinator, QWidget& item, std::function<void(bool)> covered);
    ~SwellProbe() override;

    void apply(const SwellProbeValues& values);

    const SwellProbeValues& values() const { return values_; }
    QWidget* item() const { return item_; }
    QWidget* window() const { return window_; }
    // Set by apply; none when the item is never hidden behind its copy.
    const std::function<void(bool)>& cover() const { return cover_; }
    // The picture of a copy of the item at `size`: the last one made while neither the item's
    // values nor the inputs changed, as a pointer sweeping the bar makes the same copies again
    // and again. Every refresh of the item goes through apply, which drops it, as does the
    // coordinator on any change of the settings.
    MagnifiedCopyPicture picture(QSizeF size, const MagnifiedCopyInputs& inputs);
    void forgetPicture() { kept_.reset(); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void followWindow();
    void leaveWindow();

    TaskbarSwellCoordinator& coordinator_;
    QPointer<QWidget> item_;
    QPointer<QWidget> window_;
    std::function<void(bool)> covered_;
    std::function<void(bool)> cover_;
    SwellProbeValues values_;
    struct KeptPicture {
        QSizeF size;
        MagnifiedCopyInputs inputs;
        MagnifiedCopyPicture picture;
    };
    std::optional<KeptPicture> kept_;
};

} // namespace deze
