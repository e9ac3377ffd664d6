#pragma once

// The state of the design editor while one design is open: the document, the placeholders the
// layer editors offer, the selection, the zoom, the snapping switch and the undo history. Every
// view of the editor reads it and changes the design only through it; each change ends with
// `changed()`.
//
// The history holds whole-document snapshots (the document's compact JSON text), at most 100,
// the last one always the most recent committed state. A step equal to the last snapshot is not
// recorded. Gestures (moving, resizing, sliders) change the document and notify at every step
// and record one snapshot at their end (`commit`).

#include "widget/print/tasarim_model.h"

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>
#include <optional>

namespace brinvale::tasarim {

//! What `updateLayerBounds` changes; a member left empty stays as it is.
struct LayerBounds
{
    std::optional<double> xMm = std::nullopt;
    std::optional<double> yMm = std::nullopt;
    std::optional<double> widthMm = std::nullopt;
    std::optional<double> heightMm = std::nullopt;
};

//! What the last notification changed, so that a view with many parts (the canvas's 300
//! layers) updates only those: a gesture step moves one layer, a click changes the selection.
struct EditorChange
{
    enum class Kind {
        Everything, //!< the document may have changed anywhere (also a new document)
        Bounds,     //!< the box of `layerId` alone
        Selection,  //!< the selection alone
        View,       //!< zoom or the snapping switch
    };
    Kind kind = Kind::Everything;
    QString layerId = {};
};

class EditorController : public QObject
{
    Q_OBJECT
public:
    static constexpr double kMinZoom = 0.1;
    static constexpr double kMaxZoom = 8.0;
    static constexpr int kMaxSnapshots = 100;
    static constexpr double kMinPageMm = 10;
    static constexpr double kMaxPageMm = 2000;

    //! Edits `initial`, or a new design with the document's defaults.
    EditorController(QList<widget::DynamicParameter> parameters,
                     std::optional<widget::TasarimModel> initial = std::nullopt,
                     QObject *parent = nullptr);

    const widget::TasarimModel &model() const { return m_model; }
    //! The document for the views that change a layer's own fields in place (the kind's
    //! property editors), which then call notifyListeners() and commit().
    widget::TasarimModel &model() { return m_model; }
    const QList<widget::DynamicParameter> &parameters() const { return m_parameters; }
    QStringList selectedIds() const { return m_selection; }
    bool isSelected(const QString &id) const { return m_selection.contains(id); }
    //! The layer when exactly one is selected.
    widget::LayerBase *singleSelected() const;
    widget::LayerBase *layer(const QString &id) const;
    double zoom() const { return m_zoom; }
    //! Screen pixels per millimetre at the current zoom.
    double scale() const { return m_zoom * widget::kPxPerMmAt96Dpi; }
    bool snapEnabled() const { return m_snapEnabled; }
    void setSnapEnabled(bool enabled);
    bool canUndo() const { return m_undo.size() >= 2; }
    bool canRedo() const { return !m_redo.isEmpty(); }
    int snapshotCount() const { return int(m_undo.size()); }
    core::OrderedJsonObject toJson() const { return m_model.toJson(); }
    //! The document's JSON, indented, members in the document's order.
    QString exportJson() const;
    //! The compact text a snapshot holds.
    QByteArray snapshot() const;

    void selectOnly(const QString &id);
    void toggleSelect(const QString &id);
    void clearSelection();
    void setZoom(double factor);
    void zoomIn() { setZoom(m_zoom * 1.2); }
    void zoomOut() { setZoom(m_zoom / 1.2); }
    void resetZoom() { setZoom(1.0); }

    //! Appends `layer` on top and selects only it; a step.
    widget::LayerBase *addLayer(widget::LayerPtr layer);
    //! A new layer of `type`, or null (nothing changed) for a type the registry does not know.
    widget::LayerBase *addLayerByType(const QString &type);
    void removeSelected();
    //! Copies of the selected layers, 4 mm right and down, named "<name> kopya", selected.
    void duplicateSelected();
    //! Moves the layer at `source` to before the layer at `target` (counted before it is
    //! taken out); a source outside the list does nothing.
    void reorderLayer(int source, int target);
    //! Sets the given members: x and y as given, width and height held to 1 … 4 × the page.
    //! A step with `commit`, else a notification. Throws std::invalid_argument for an id that
    //! names no layer.
    void updateLayerBounds(const QString &id, const LayerBounds &bounds, bool commit = false);
    void setLayerLocked(const QString &id, bool locked);
    void setLayerVisible(const QString &id, bool visible);
    void renameLayer(const QString &id, const QString &name);
    void setName(const QString &name);
    //! Each size held to 10 … 2000 mm; a step.
    void setPageSizeMm(double widthMm, double heightMm);
    void setBackgroundColor(quint32 argb);
    //! Records a step (when the document changed since the last) and notifies.
    void commit();
    void undo();
    void redo();
    //! Replaces the document by the one `text` holds and resets the history. Throws
    //! widget::TasarimFormatError (JSON that is no object, or breaks the form); then nothing
    //! changes.
    void loadJson(const QString &text);

    //! Tells the views; for the writers that changed a field themselves.
    void notifyListeners() { notify({}); }
    //! What the notification being sent (or the last one) changed.
    const EditorChange &lastChange() const { return m_change; }

    //! "l_<microseconds since the epoch>_<layer count>".
    QString newLayerId() const;

signals:
    void changed();

private:
    void notify(EditorChange change);
    void pushHistory();
    void restore(const QByteArray &snapshot);
    widget::LayerBase &requireLayer(const QString &id) const;

    QList<widget::DynamicParameter> m_parameters;
    widget::TasarimModel m_model;
    QStringList m_selection;
    double m_zoom = 1.0;
    bool m_snapEnabled = true;
    EditorChange m_change;
    QList<QByteArray> m_undo;
    QList<QByteArray> m_redo;
};

} // namespace brinvale::tasarim
