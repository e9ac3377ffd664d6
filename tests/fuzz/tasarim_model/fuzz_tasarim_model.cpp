// Print design documents as the server sends them (a design's "templateData") through
// widget::TasarimModel::fromJson, and their filling with parameters. Properties:
//   - the page is within its bounds on each side, the bleed within its own;
//   - at most the bounded number of layers, never more than the document's map entries;
//   - every layer's box lies on the page with a size of zero or more, its font size within its
//     bounds, its texts cut to the bounded length, its colour valid;
//   - reading is deterministic;
//   - filling keeps the identifier, name, page, background, bleed, metadata and layers, and
//     changes only the layers' parameters; a text without placeholders is drawn as it is.
// Input: the whole input is the design document.

#include "fuzz_support.h"
#include "widget/print/tasarim_model.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <cmath>

using widget::TasarimLayer;
using widget::TasarimModel;

namespace {

bool finite(double value)
{
    return std::isfinite(value);
}

void checkLayer(const TasarimLayer &layer, const QSizeF &page)
{
    constexpr double eps = 1e-9;
    const QRectF box = layer.box;
    FUZZ_CHECK(finite(box.x()) && finite(box.y()) && finite(box.width()) && finite(box.height()));
    FUZZ_CHECK(box.x() >= 0 && box.y() >= 0 && box.width() >= 0 && box.height() >= 0);
    FUZZ_CHECK(box.right() <= page.width() + eps && box.bottom() <= page.height() + eps);
    FUZZ_CHECK(layer.fontSize >= TasarimModel::kMinFontSize &&
               layer.fontSize <= TasarimModel::kMaxFontSize);
    FUZZ_CHECK(layer.text.size() <= TasarimModel::kMaxTextLength);
    FUZZ_CHECK(layer.id.size() <= TasarimModel::kMaxTextLength);
    FUZZ_CHECK(layer.color.isValid());
    FUZZ_CHECK(layer.parameters.isEmpty());
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    fuzz::setUp();
    fuzz::Input input(data, size);
    const QJsonObject document = QJsonDocument::fromJson(input.rest()).object();
    const TasarimModel design = TasarimModel::fromJson(document);

    const QSizeF page = design.pageSize;
    FUZZ_CHECK(page.width() >= TasarimModel::kMinPageMm &&
               page.width() <= TasarimModel::kMaxPageMm);
    FUZZ_CHECK(page.height() >= TasarimModel::kMinPageMm &&
               page.height() <= TasarimModel::kMaxPageMm);
    FUZZ_CHECK(design.bleed >= 0 && design.bleed <= TasarimModel::kMaxBleedMm);
    FUZZ_CHECK(design.background.isValid());
    FUZZ_CHECK(design.name.size() <= TasarimModel::kMaxTextLength);
    FUZZ_CHECK(design.layers.size() <= TasarimModel::kMaxLayers);
    qsizetype maps = 0;
    for (const QJsonValue &entry : document.value(QLatin1String("layers")).toArray())
        maps += entry.isObject() ? 1 : 0;
    FUZZ_CHECK(design.layers.size() <= maps);
    for (const TasarimLayer &layer : design.layers)
        checkLayer(layer, page);

    FUZZ_CHECK(TasarimModel::fromJson(document) == design);

    const widget::TasarimParameters parameters{
        {QStringLiteral("nameSurname"), QStringLiteral("Ayşe {{nameSurname}}")},
        {QString(), QStringLiteral("boş")}};
    const TasarimModel filled = design.withRuntimeParameters(parameters);
    FUZZ_CHECK(filled.id == design.id && filled.name == design.name);
    FUZZ_CHECK(filled.pageSize == design.pageSize && filled.background == design.background);
    FUZZ_CHECK(filled.bleed == design.bleed && filled.metadata == design.metadata);
    FUZZ_CHECK(filled.layers.size() == design.layers.size());
    for (qsizetype i = 0; i < filled.layers.size(); ++i) {
        TasarimLayer layer = filled.layers.at(i);
        FUZZ_CHECK(layer.parameters == parameters);
        const QString resolved = layer.resolvedText();
        if (!layer.text.contains(QLatin1String("{{")))
            FUZZ_CHECK(resolved == layer.text);
        layer.parameters.clear();
        FUZZ_CHECK(layer == design.layers.at(i));
    }
    return 0;
}
