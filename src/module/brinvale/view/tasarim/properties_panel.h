#pragma once

// The design editor's right column: the page's properties (name, size with presets, background
// colour, the snapping switch) while no single layer is selected, else the layer's (name,
// position and size in millimetres, rotation, opacity, its kind's own editor, duplicate and
// delete). A size field acts on Enter; sliders write as they move and record one undo step when
// let go.

#include "module/brinvale/view/tasarim/editor_controller.h"

#include <QLineEdit>
#include <QPointer>
#include <QWidget>
#include <functional>

class QCheckBox;
class QLabel;
class QPushButton;
class QSlider;
class QStackedWidget;
class QTimer;
class QVBoxLayout;

namespace widget {
class ColorPickerField;
}

namespace brinvale::tasarim {

//! A millimetre field: shows its value in the millimetre format and hands a submitted number
//! (commas read as points) to its callback; other text changes nothing.
class MmField : public QLineEdit
{
    Q_OBJECT
public:
    MmField(std::function<void(double)> onSubmit, QWidget *parent = nullptr);
    //! Shows `value` when the text says something else.
    void show(double value);

private:
    std::function<void(double)> m_onSubmit;
};

//! A page size preset.
struct PagePreset
{
    const char *caption;
    double widthMm;
    double heightMm;
};
extern const PagePreset kPagePresets[10];

class PropertiesPanel : public QWidget
{
    Q_OBJECT
public:
    explicit PropertiesPanel(EditorController *controller, QWidget *parent = nullptr);

    //! True while the page's form is shown.
    bool showsPage() const;
    QLineEdit *nameField() const { return m_name; }
    MmField *pageWidthField() const { return m_pageWidth; }
    MmField *pageHeightField() const { return m_pageHeight; }
    QList<QPushButton *> presetButtons() const { return m_presets; }
    QCheckBox *snapSwitch() const { return m_snap; }
    QLineEdit *layerNameField() const { return m_layerName; }
    MmField *xField() const { return m_x; }
    MmField *yField() const { return m_y; }
    MmField *widthField() const { return m_width; }
    MmField *heightField() const { return m_height; }
    QSlider *rotationSlider() const { return m_rotation; }
    QLabel *rotationLabel() const { return m_rotationText; }
    QSlider *opacitySlider() const { return m_opacity; }
    QPushButton *duplicateButton() const { return m_duplicate; }
    QPushButton *deleteButton() const { return m_delete; }
    //! The kind's own editor of the layer shown; null for none.
    QWidget *kindEditor() const { return m_kindEditor; }

private:
    QWidget *buildPageForm();
    QWidget *buildLayerForm();
    void sync();
    void syncPage();
    void syncLayer(widget::LayerBase &layer);
    //! Shows the box of the layer on the form (the fields a gesture step changes).
    void syncBox(const widget::LayerBase &layer);
    void writeSlider(QSlider *slider, int value);

    EditorController *m_controller;
    QStackedWidget *m_stack = nullptr;
    QWidget *m_pageForm = nullptr;
    QWidget *m_layerForm = nullptr;
    QLineEdit *m_name = nullptr;
    MmField *m_pageWidth = nullptr;
    MmField *m_pageHeight = nullptr;
    QList<QPushButton *> m_presets;
    widget::ColorPickerField *m_background = nullptr;
    QCheckBox *m_snap = nullptr;
    QLineEdit *m_layerName = nullptr;
    MmField *m_x = nullptr;
    MmField *m_y = nullptr;
    MmField *m_width = nullptr;
    MmField *m_height = nullptr;
    QSlider *m_rotation = nullptr;
    QLabel *m_rotationText = nullptr;
    QSlider *m_opacity = nullptr;
    QPushButton *m_duplicate = nullptr;
    QPushButton *m_delete = nullptr;
    QVBoxLayout *m_kindHolder = nullptr;
    QPointer<QWidget> m_kindEditor;
    //! The layer the form shows: its id and the object (an undo makes a new one).
    QString m_shownId;
    const widget::LayerBase *m_shownLayer = nullptr;
    bool m_inKindEditor = false;
    //! A gesture step moved the layer shown: its fields follow once a frame, not at every
    //! pointer step (a screen shows no more), and at once when the gesture ends.
    QTimer *m_boxTimer = nullptr;
};

} // namespace brinvale::tasarim
