#pragma once

// `CiktiTasarimPage`: the full-screen editor of one print design. Toolbar on top, the layers
// panel, the canvas and the properties panel below, all on one controller. The page saves
// through the callback its opener gives (which decides whether a record is created or
// updated), shows and loads the design's JSON, previews it, and asks before it closes with
// changes that were not saved.

#include "core/model/rest_result.h"
#include "module/brinvale/view/tasarim/editor_controller.h"

#include <QCoroTask>
#include <QMessageBox>
#include <QPointer>
#include <QWidget>
#include <functional>
#include <optional>

namespace brinvale::tasarim {

class EditorCanvas;
class EditorToolbar;
class LayersPanel;
class PropertiesPanel;

class CiktiTasarimPage : public QWidget
{
    Q_OBJECT
public:
    //! Stores the design (its JSON as the document writes it); a failure's message is shown and
    //! the page stays as it is.
    using SaveCallback = std::function<QCoro::Task<core::RestResult>(core::OrderedJsonObject)>;
    //! What closing with unsaved changes does, for a test that answers the question.
    enum class CloseAnswer { Save, Discard, Stay };

    CiktiTasarimPage(std::optional<widget::TasarimModel> initial,
                     QList<widget::DynamicParameter> parameters, SaveCallback onSave,
                     QWidget *parent = nullptr);

    EditorController *controller() const { return m_controller; }
    EditorToolbar *toolbar() const { return m_toolbar; }
    EditorCanvas *canvas() const { return m_canvas; }
    LayersPanel *layersPanel() const { return m_layers; }
    PropertiesPanel *propertiesPanel() const { return m_properties; }
    bool isSaving() const { return m_saving; }
    //! True when the design differs from what was last saved (or opened).
    bool hasUnsavedChanges() const;
    //! The question asked now on closing; null when none is open.
    QMessageBox *closeQuestion() const { return m_question; }

    QCoro::Task<bool> save();
    QCoro::Task<> showJson();
    QCoro::Task<> loadJson();
    QCoro::Task<> preview();
    //! Leaves the page: at once without unsaved changes, else after the question (save first,
    //! discard, or stay). True when the page was closed.
    QCoro::Task<bool> close();

signals:
    //! A save went through.
    void saved();

protected:
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void applyJson(const QString &text);

    EditorController *m_controller;
    SaveCallback m_onSave;
    EditorToolbar *m_toolbar = nullptr;
    EditorCanvas *m_canvas = nullptr;
    LayersPanel *m_layers = nullptr;
    PropertiesPanel *m_properties = nullptr;
    QWidget *m_layersColumn = nullptr;
    QWidget *m_propertiesColumn = nullptr;
    bool m_shown = false;
    QByteArray m_savedSnapshot;
    QPointer<QMessageBox> m_question;
    bool m_saving = false;
};

} // namespace brinvale::tasarim
