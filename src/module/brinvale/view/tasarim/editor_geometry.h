#pragma once

// The editor's arithmetic, kept apart from its widgets: snapping a moved layer onto the page's
// and the other layers' lines, resizing by a handle, the rulers' ticks, the layers panel's row
// order and the millimetre fields' text.

#include "widget/print/tasarim_model.h"

#include <QList>
#include <QString>
#include <optional>
#include <vector>

namespace brinvale::tasarim {

//! Where a moved layer lands, and the lines (millimetres from the page's left and top edge) an
//! edge or centre of it lies on.
struct SnapResult
{
    double xMm = 0;
    double yMm = 0;
    QList<double> guidesX;
    QList<double> guidesY;
};

//! The lines a moved layer snaps to: the page's edges and centre lines, then the other layers'
//! edges and centres in stacking order. Gathered once when a drag starts (the others stand
//! still while one moves) and sorted, so that each pointer step looks up only the lines near
//! the layer's edges.
class SnapLines
{
public:
    SnapLines(double pageWidthMm, double pageHeightMm,
              const std::vector<const widget::LayerBase *> &others);

    struct Line
    {
        double mm = 0;
        //! Where the line comes in the search order: among equal distances the first wins.
        int order = 0;
    };
    //! Sorted by place, then search order.
    const std::vector<Line> &alongX() const { return m_x; }
    const std::vector<Line> &alongY() const { return m_y; }

private:
    std::vector<Line> m_x;
    std::vector<Line> m_y;
};

//! Pulls a moved layer's left edge, centre or right edge (and top, middle or bottom) onto the
//! nearest of the page's edges and centre lines and the other layers' edges and centres, within
//! `thresholdPx` screen pixels. Among equal distances the first found wins: left before centre
//! before right, the page before the layers, layers in stacking order.
struct SnapEngine
{
    static constexpr double kThresholdPx = 6;

    double pageWidthMm = 0;
    double pageHeightMm = 0;
    double pxPerMm = widget::kPxPerMmAt96Dpi;
    double thresholdPx = kThresholdPx;

    //! `others`: the layers to snap to (the visible ones but the moved one).
    SnapResult snapPosition(double widthMm, double heightMm,
                            const std::vector<const widget::LayerBase *> &others, double xMm,
                            double yMm) const;
    //! The same against lines gathered before.
    SnapResult snapPosition(double widthMm, double heightMm, const SnapLines &lines, double xMm,
                            double yMm) const;
};

//! The eight handles of a selected layer.
enum class Handle {
    TopLeft,
    TopCentre,
    TopRight,
    CentreLeft,
    CentreRight,
    BottomLeft,
    BottomCentre,
    BottomRight
};
inline constexpr Handle kHandles[] = {Handle::TopLeft,      Handle::TopCentre,   Handle::TopRight,
                                      Handle::CentreLeft,   Handle::CentreRight, Handle::BottomLeft,
                                      Handle::BottomCentre, Handle::BottomRight};

struct BoxMm
{
    double xMm = 0;
    double yMm = 0;
    double widthMm = 0;
    double heightMm = 0;
    friend bool operator==(const BoxMm &, const BoxMm &) = default;
};

//! The box `start` becomes when `handle` is dragged by (dxMm, dyMm): a size below 1 mm becomes
//! 1 mm and the position is not corrected.
BoxMm resizedBox(const BoxMm &start, Handle handle, double dxMm, double dyMm);

//! The ruler's tick step: the first of 1, 2, 5, 10, 20, 50, 100 mm at least 5 pixels long;
//! 100 mm when none is.
double rulerStepMm(double pxPerMm);

struct RulerTick
{
    double valueMm = 0;
    //! Pixels from the ruler's start.
    double positionPx = 0;
    bool major = false;
    //! The number of a major tick.
    QString label;
};
//! The ticks of a ruler `lengthPx` long whose 0 mm lies at `originPx`, every step mm, each
//! fifth major and numbered.
QList<RulerTick> rulerTicks(double pxPerMm, double originPx, double lengthPx);

//! A drag in the layers panel, from row `oldRow` to `newRow` (counted before the row is taken
//! out) among `count` rows shown topmost first, as the controller's reorderLayer indices.
struct ReorderIndices
{
    int source = 0;
    int target = 0;
    friend bool operator==(const ReorderIndices &, const ReorderIndices &) = default;
};
ReorderIndices reorderIndices(int count, int oldRow, int newRow);

//! A length in the properties' fields: whole numbers without a point (80, -3), others with one
//! decimal (72.5; 12.3 for 12.34).
QString formatMm(double value);
//! A typed length, commas read as points; none for a text that is no number.
std::optional<double> parseMm(const QString &text);

} // namespace brinvale::tasarim
