// Print design documents as the server sends them (a design's "templateData") through
// widget::TasarimModel::fromJson, and their filling with run-time values. Properties:
//   - a document either reads or fails with TasarimFormatError naming a member path; nothing
//     else escapes, and reading is deterministic (the same outcome twice);
//   - a document that reads has at most as many layers as "layers" has objects;
//   - writing a read design and reading the text back gives the same text again, with the
//     layers' ids in their order;
//   - filling keeps the page, the layers' ids and order and the shared metadata, and leaves the
//     design it was made from as it was.
// Input: the whole input is the design document.

#include "fuzz_support.h"
#include "widget/print/tasarim_layers.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <optional>

using widget::TasarimFormatError;
using widget::TasarimModel;

namespace {

std::optional<TasarimModel> readDesign(const QJsonObject &document, QString *error)
{
    try {
        return TasarimModel::fromJson(document);
    } catch (const TasarimFormatError &failure) {
        *error = failure.path();
        return std::nullopt;
    }
}

QStringList layerIds(const TasarimModel &design)
{
    QStringList ids;
    for (const widget::LayerPtr &layer : design.layers)
        ids.append(layer->id);
    return ids;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    fuzz::setUp();
    fuzz::Input input(data, size);
    const QJsonObject document = QJsonDocument::fromJson(input.rest()).object();
    QString error;
    const std::optional<TasarimModel> design = readDesign(document, &error);
    QString again;
    const std::optional<TasarimModel> second = readDesign(document, &again);
    FUZZ_CHECK(design.has_value() == second.has_value());
    if (!design) {
        FUZZ_CHECK(!error.isEmpty() && error == again);
        return 0;
    }
    qsizetype objects = 0;
    for (const QJsonValue &entry : document.value(QLatin1String("layers")).toArray())
        objects += entry.isObject() ? 1 : 0;
    FUZZ_CHECK(qsizetype(design->layers.size()) <= objects);

    const QByteArray written = design->toJson().toJson();
    const QJsonObject reread = QJsonDocument::fromJson(written).object();
    QString rereadError;
    const std::optional<TasarimModel> back = readDesign(reread, &rereadError);
    FUZZ_CHECK(back.has_value());
    FUZZ_CHECK(back->toJson().toJson() == written);
    FUZZ_CHECK(layerIds(*back) == layerIds(*design));

    const widget::TasarimParameters values{
        {QStringLiteral("nameSurname"), QStringLiteral("Ayşe {{nameSurname}}")},
        {QString(), QStringLiteral("boş")}};
    const TasarimModel filled = design->withRuntimeParameters(values);
    FUZZ_CHECK(filled.id == design->id && filled.name == design->name);
    FUZZ_CHECK(filled.pageWidthMm == design->pageWidthMm &&
               filled.pageHeightMm == design->pageHeightMm);
    FUZZ_CHECK(filled.metadata == design->metadata);
    FUZZ_CHECK(layerIds(filled) == layerIds(*design));
    FUZZ_CHECK(design->toJson().toJson() == written);
    return 0;
}
