#pragma once

// A print design (ticket, label, member card) as the club's design documents describe it, and
// the drawing of it. Until the designer lands, a design is a page of text layers: each layer
// has a box in millimetres and a text whose "{{name}}" placeholders are filled from the
// parameters the printing page hands over.
//
// Document form (a JSON map; every key optional, anything malformed is left out or clamped):
//   {"id": "...", "name": "...", "width": 85.6, "height": 54, "background": "#ffffff",
//    "bleed": 0, "metadata": {...},
//    "layers": [{"id": "...", "type": "text", "x": 4, "y": 6, "width": 60, "height": 8,
//                "text": "{{nameSurname}}", "fontSize": 11, "bold": true, "italic": false,
//                "color": "#1a1a1a", "align": "left" | "center" | "right"}, ...]}

#include <QColor>
#include <QHash>
#include <QJsonObject>
#include <QList>
#include <QRectF>
#include <QSizeF>
#include <QString>

class QPainter;

namespace widget {

//! The parameters a design is printed with: parameter name → text.
using TasarimParameters = QHash<QString, QString>;

//! One layer of a design. Only text layers are drawn; other kinds are kept as they came.
struct TasarimLayer
{
    QString id;
    //! "text" for a text layer; any other kind is not drawn.
    QString type;
    //! The layer's box on the page, in millimetres from the top-left corner.
    QRectF box;
    //! The text with "{{parameter}}" placeholders.
    QString text;
    //! Point size.
    double fontSize = 10;
    bool bold = false;
    bool italic = false;
    QColor color = Qt::black;
    //! Qt::AlignLeft, Qt::AlignHCenter or Qt::AlignRight, on the printed page as designed.
    Qt::Alignment align = Qt::AlignLeft;
    //! The parameters this layer was given; placeholders without one stay empty.
    TasarimParameters parameters;

    bool isText() const { return type == QLatin1String("text"); }
    //! The text with every placeholder replaced by its parameter (empty when there is none).
    QString resolvedText() const;

    friend bool operator==(const TasarimLayer &, const TasarimLayer &) = default;
};

//! A print design: its page, its background and its layers.
class TasarimModel
{
public:
    //! Page sizes are kept between these bounds (millimetres), on each side.
    static constexpr double kMinPageMm = 10;
    static constexpr double kMaxPageMm = 1000;
    //! A card when the document names no size: the ID-1 card, 85.6 × 54 mm.
    static constexpr double kDefaultWidthMm = 85.6;
    static constexpr double kDefaultHeightMm = 54;
    //! Layers beyond this many are left out.
    static constexpr int kMaxLayers = 500;
    //! Texts are cut to this many characters.
    static constexpr int kMaxTextLength = 4000;
    static constexpr double kMinFontSize = 2;
    static constexpr double kMaxFontSize = 200;
    static constexpr double kMaxBleedMm = 20;

    //! Reads a design document; never fails: what cannot be read takes its default.
    static TasarimModel fromJson(const QJsonObject &json);

    //! A copy with the same identifier, name, page size, background, bleed and metadata, whose
    //! layers are copies that were given `parameters`.
    TasarimModel withRuntimeParameters(const TasarimParameters &parameters) const;

    QString id;
    QString name;
    //! Millimetres.
    QSizeF pageSize{kDefaultWidthMm, kDefaultHeightMm};
    QColor background = Qt::white;
    //! Millimetres added on each side when cut; kept for the designer, not drawn.
    double bleed = 0;
    QJsonObject metadata;
    QList<TasarimLayer> layers;

    friend bool operator==(const TasarimModel &, const TasarimModel &) = default;
};

//! Draws `design` scaled into `target` (device units of `painter`), keeping its aspect ratio
//! and centred: the background, then each text layer with its parameters.
void paintTasarim(QPainter &painter, const TasarimModel &design, const QRectF &target);

} // namespace widget
