/*
 * Carries out edits on a single design document and keeps its undo history. An undoable step
 * changes m_model and calls commit(), which records a snapshot through pushHistory() and then
 * sends changed() through notify(); gesture steps, renames and flag changes only notify. undo(),
 * redo() and loadJson() rebuild the whole document from JSON, so layer pointers taken earlier no
 * longer hold and the selection is emptied. The selection is a list of layer ids and is not part
 * of a snapshot.
 */
#include "module/brinvale/view/tasarim/editor_controller.h"

#include <QJsonDocument>
#include <QJsonParseError>
#include <algorithm>
#include <chrono>
#include <stdexcept>

namespace brinvale::tasarim {

EditorController::EditorController(QList<widget::DynamicParameter> parameters,
                                   std::optional<widget::TasarimModel> initial, QObject *parent)
    : QObject(parent)
    , m_parameters(std::move(parameters))
{
    widget::LayerRegistry::ensureInitialized();
    if (initial)
        m_model = std::move(*initial);
    // The opening state becomes the first snapshot, so the first recorded edit makes two and
    // undo() has something to return to.
    pushHistory();
}

// Searches the layers in order and returns the first match, or null. The model keeps ownership:
// the pointer ends with the layer's removal or with a restored or loaded document.
widget::LayerBase *EditorController::layer(const QString &id) const
{
    for (const widget::LayerPtr &layer : m_model.layers) {
        if (layer->id == id)
            return layer.get();
    }
    return nullptr;
}

widget::LayerBase &EditorController::requireLayer(const QString &id) const
{
    widget::LayerBase *found = layer(id);
    if (!found)
        throw std::invalid_argument("no layer with this id");
    return *found;
}

widget::LayerBase *EditorController::singleSelected() const
{
    return m_selection.size() == 1 ? layer(m_selection.first()) : nullptr;
}

void EditorController::notify(EditorChange change)
{
    // Stored before the signal goes out, because receivers read lastChange() while handling it.
    m_change = std::move(change);
    emit changed();
}

void EditorController::setSnapEnabled(bool enabled)
{
    m_snapEnabled = enabled;
    notify({EditorChange::Kind::View});
}

QByteArray EditorController::snapshot() const
{
    return m_model.toJson().toJson(core::OrderedJsonObject::Format::Compact);
}

QString EditorController::exportJson() const
{
    return QString::fromUtf8(m_model.toJson().toJson(core::OrderedJsonObject::Format::Indented));
}

void EditorController::selectOnly(const QString &id)
{
    m_selection = {id};
    notify({EditorChange::Kind::Selection});
}

void EditorController::toggleSelect(const QString &id)
{
    if (!m_selection.removeOne(id))
        m_selection.append(id);
    notify({EditorChange::Kind::Selection});
}

void EditorController::clearSelection()
{
    if (m_selection.isEmpty())
        return;
    m_selection.clear();
    notify({EditorChange::Kind::Selection});
}

void EditorController::setZoom(double factor)
{
    // The limits hold for zoomIn() and zoomOut() too: from 7.5 a step of 1.2 would give 9 and
    // stops at 8.
    m_zoom = std::clamp(factor, kMinZoom, kMaxZoom);
    notify({EditorChange::Kind::View});
}

QString EditorController::newLayerId() const
{
    const auto micros = std::chrono::duration_cast<std::chrono::microseconds>(
                            std::chrono::system_clock::now().time_since_epoch())
                            .count();
    return QStringLiteral("l_%1_%2").arg(qint64(micros)).arg(m_model.layers.size());
}

widget::LayerBase *EditorController::addLayer(widget::LayerPtr layer)
{
    widget::LayerBase *added = layer.get();
    m_model.layers.push_back(std::move(layer));
    m_selection = {added->id};
    commit();
    return added;
}

widget::LayerBase *EditorController::addLayerByType(const QString &type)
{
    widget::LayerPtr layer = widget::LayerRegistry::create(type, newLayerId());
    if (!layer)
        return nullptr;
    return addLayer(std::move(layer));
}

void EditorController::removeSelected()
{
    if (m_selection.isEmpty())
        return;
    std::erase_if(m_model.layers, [this](const widget::LayerPtr &layer) {
        return m_selection.contains(layer->id);
    });
    m_selection.clear();
    commit();
}

void EditorController::duplicateSelected()
{
    if (m_selection.isEmpty())
        return;
    QStringList copies;
    for (const QString &id : std::as_const(m_selection)) {
        const widget::LayerBase *source = layer(id);
        if (!source)
            continue;
        // Each copy is stored before the next id is made, so the layer count in the id grows: with
        // 3 layers, two copies end in _3 and _4 and differ even within one microsecond.
        widget::LayerPtr copy = source->clone(newLayerId());
        copy->xMm += 4;
        copy->yMm += 4;
        copy->name = source->name + QStringLiteral(" kopya");
        copies.append(copy->id);
        m_model.layers.push_back(std::move(copy));
    }
    m_selection = copies;
    commit();
}

void EditorController::reorderLayer(int source, int target)
{
    const int n = int(m_model.layers.size());
    if (source < 0 || source >= n)
        return;
    target = std::clamp(target, 0, n);
    // With layers A B C D, source 0 and target 2 mean "before C": taking A out shifts C to index
    // 1, so the target drops to 1 and the result is B A C D. A target of `source` or `source + 1`
    // leaves the order as it was.
    if (target > source)
        --target;
    widget::LayerPtr moved = std::move(m_model.layers[size_t(source)]);
    m_model.layers.erase(m_model.layers.begin() + source);
    m_model.layers.insert(m_model.layers.begin() + target, std::move(moved));
    commit();
}

void EditorController::updateLayerBounds(const QString &id, const LayerBounds &bounds,
                                         bool commitStep)
{
    // Looked up first, so an unknown id throws before anything is changed.
    widget::LayerBase &target = requireLayer(id);
    // A page below 0.25 mm would give an upper bound below the lower one: the lower one wins.
    const auto held = [](double value, double pageMm) {
        // On a page 210 mm wide, 900 becomes 840 and 0 becomes 1.
        return std::max(1.0, std::min(value, 4 * pageMm));
    };
    if (bounds.xMm)
        target.xMm = *bounds.xMm;
    if (bounds.yMm)
        target.yMm = *bounds.yMm;
    if (bounds.widthMm)
        target.widthMm = held(*bounds.widthMm, m_model.pageWidthMm);
    if (bounds.heightMm)
        target.heightMm = held(*bounds.heightMm, m_model.pageHeightMm);
    if (commitStep)
        commit();
    else
        notify({EditorChange::Kind::Bounds, id});
}

// Notifies without recording a snapshot, as do setLayerVisible(), renameLayer() and setName(); a
// commit() that follows takes the change into the history along with its own.
void EditorController::setLayerLocked(const QString &id, bool locked)
{
    requireLayer(id).locked = locked;
    notify({});
}

void EditorController::setLayerVisible(const QString &id, bool visible)
{
    requireLayer(id).visible = visible;
    notify({});
}

void EditorController::renameLayer(const QString &id, const QString &name)
{
    requireLayer(id).name = name;
    notify({});
}

void EditorController::setName(const QString &name)
{
    m_model.name = name;
    notify({});
}

void EditorController::setPageSizeMm(double widthMm, double heightMm)
{
    m_model.pageWidthMm = std::clamp(widthMm, kMinPageMm, kMaxPageMm);
    m_model.pageHeightMm = std::clamp(heightMm, kMinPageMm, kMaxPageMm);
    commit();
}

void EditorController::setBackgroundColor(quint32 argb)
{
    m_model.backgroundColorValue = argb;
    commit();
}

void EditorController::commit()
{
    pushHistory();
    notify({});
}

void EditorController::pushHistory()
{
    QByteArray text = snapshot();
    // Returning here also keeps m_redo: a commit that changed nothing does not cost the undone
    // steps.
    if (!m_undo.isEmpty() && m_undo.last() == text)
        return;
    m_undo.append(std::move(text));
    // The oldest snapshot goes first. A full history of 100 entries includes the current state,
    // which leaves 99 steps to undo.
    while (m_undo.size() > kMaxSnapshots)
        m_undo.removeFirst();
    m_redo.clear();
}

void EditorController::restore(const QByteArray &text)
{
    m_model = widget::TasarimModel::fromJson(QJsonDocument::fromJson(text).object());
    m_selection.clear();
}

void EditorController::undo()
{
    if (m_undo.size() < 2)
        return;
    // The last snapshot is the current state, so it moves to m_redo and the one before it is
    // restored: with A, B, C recorded, undo() leaves A, B and shows B.
    m_redo.append(m_undo.takeLast());
    restore(m_undo.last());
    notify({});
}

void EditorController::redo()
{
    if (m_redo.isEmpty())
        return;
    m_undo.append(m_redo.takeLast());
    restore(m_undo.last());
    notify({});
}

void EditorController::loadJson(const QString &text)
{
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(text.toUtf8(), &error);
    if (error.error != QJsonParseError::NoError)
        throw widget::TasarimFormatError(error.errorString(),
                                         QStringLiteral("tasarim_json_okunamadi"));
    if (!document.isObject())
        throw widget::TasarimFormatError(QStringLiteral("JSON"),
                                         QStringLiteral("tasarim_nesne_bekleniyor"));
    // Assigned after parsing and conversion have succeeded, so an exception from either leaves
    // document, selection and history as they were.
    m_model = widget::TasarimModel::fromJson(document.object());
    m_selection.clear();
    m_undo.clear();
    m_redo.clear();
    // Starts the new history with the loaded design; undo() cannot lead back to the previous one.
    pushHistory();
    notify({});
}

} // namespace brinvale::tasarim
