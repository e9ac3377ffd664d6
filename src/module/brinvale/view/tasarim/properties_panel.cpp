/*
 * Builds the two forms of the design editor's side column and keeps them in step with the
 * EditorController, whose model they show. User input goes through small callbacks into the
 * controller or the layer, and the controller's changed signal runs sync(), which picks the form
 * and refreshes it. m_shownId and m_shownLayer tie the layer form to one object and decide when
 * the kind's editor is rebuilt. A refresh sets the same widgets that send edits, so the two are
 * told apart by blocked signals, value comparisons, or signals that setting a text from code does
 * not raise.
 */
#include "module/brinvale/view/tasarim/properties_panel.h"

#include "core/i18n/lang.h"
#include "module/brinvale/view/tasarim/editor_geometry.h"
#include "template/theme/theme_access.h"
#include "widget/color/color_picker_field.h"
#include "widget/print/editor/layer_property_editors.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QSlider>
#include <QStackedWidget>
#include <QTimer>
#include <QVBoxLayout>
#include <cmath>

namespace brinvale::tasarim {

using core::Lang;

// The array size must agree with the extern declaration in the header. Captions hold UTF-8 text
// such as the × sign, which is why the chips read them with fromUtf8.
const PagePreset kPagePresets[10] = {
    {"A4", 210, 297},         {"A5", 148, 210},           {"A6", 105, 148},
    {"80×50", 80, 50},        {"100×60", 100, 60},        {"70×37", 70, 37},
    {"Termal 72×60", 72, 60}, {"Termal 72×100", 72, 100}, {"Termal 72×200", 72, 200},
    {"Termal 48×60", 48, 60},
};

namespace {

QLabel *propertiesLabel(const QString &key, QWidget *parent)
{
    auto *label = new QLabel(Lang::txt(key), parent);
    QFont font = label->font();
    font.setWeight(QFont::Medium);
    font.setPointSizeF(font.pointSizeF() * 0.9);
    label->setFont(font);
    label->setStyleSheet(
        QStringLiteral("color:%1;margin-top:4px;").arg(tmpl::getColors().onSurfaceVariant.name()));
    return label;
}

//! A titled card holding `layout`'s widgets.
QFrame *propertiesSection(const QString &titleKey, QWidget *parent, QVBoxLayout **body)
{
    auto *card = new QFrame(parent);
    card->setObjectName(QStringLiteral("tasarimBolum"));
    // The selector names the object so that the border stays on the card. A rule for QFrame alone
    // would reach the labels inside as well, since QLabel is a QFrame.
    card->setStyleSheet(
        QStringLiteral("QFrame#tasarimBolum{border:1px solid %1;border-radius:8px;}")
            .arg(tmpl::getColors().outline.lighter(130).name()));
    auto *column = new QVBoxLayout(card);
    column->setContentsMargins(10, 8, 10, 10);
    column->setSpacing(4);
    auto *title = new QLabel(Lang::txt(titleKey), card);
    QFont bold = title->font();
    bold.setBold(true);
    bold.setPointSizeF(bold.pointSizeF() * 0.9);
    title->setFont(bold);
    column->addWidget(title);
    column->addSpacing(4);
    *body = column;
    // The body handed out already holds the title, so whatever a caller adds lands below it. The
    // layout belongs to the card.
    return card;
}

// Adding the field to the layout makes it a child of the new box, whatever parent it was created
// with, so it is hidden and destroyed together with its caption.
QWidget *labelled(const QString &key, QWidget *field, QWidget *parent)
{
    auto *box = new QWidget(parent);
    auto *column = new QVBoxLayout(box);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(2);
    column->addWidget(propertiesLabel(key, box));
    column->addWidget(field);
    return box;
}

//! A form's column that scrolls up and down, never sideways.
QScrollArea *propertiesScroll(QWidget *parent, QWidget **content, QVBoxLayout **column)
{
    // The content is handed out but not yet set on the scroll area: the caller fills the column
    // first and then calls setWidget(content).
    auto *scroll = new QScrollArea(parent);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    *content = new QWidget(scroll);
    *column = new QVBoxLayout(*content);
    (*column)->setContentsMargins(12, 12, 12, 12);
    (*column)->setSpacing(10);
    return scroll;
}

// The row has no parent until the caller's addLayout takes it over. Equal stretch factors share
// the width evenly as far as the widgets' minimum sizes allow.
QHBoxLayout *pairRow(QWidget *left, QWidget *right)
{
    auto *row = new QHBoxLayout;
    row->setSpacing(8);
    row->addWidget(left, 1);
    row->addWidget(right, 1);
    return row;
}

} // namespace

MmField::MmField(std::function<void(double)> onSubmit, QWidget *parent)
    : QLineEdit(parent)
    , m_onSubmit(std::move(onSubmit))
{
    // Numbers read left to right in every language.
    setLayoutDirection(Qt::LeftToRight);
    setInputMethodHints(Qt::ImhFormattedNumbersOnly);
    auto *suffix = new QLabel(QStringLiteral("mm"), this);
    suffix->setStyleSheet(
        QStringLiteral("color:%1;").arg(tmpl::getColors().onSurfaceVariant.name()));
    // Keeps typed digits from running under the suffix, which is a label laid over the field. The
    // unit is not part of text(), so parseMm gets just what was typed.
    setTextMargins(0, 0, 26, 0);
    // Text that parseMm turns down does not reach the callback and stays in the field as typed.
    connect(this, &QLineEdit::returnPressed, this, [this] {
        if (const std::optional<double> value = parseMm(text()))
            m_onSubmit(*value);
    });
    // The suffix stays at the right edge as the field grows.
    suffix->setAttribute(Qt::WA_TransparentForMouseEvents);
    suffix->setObjectName(QStringLiteral("mmSuffix"));
    suffix->adjustSize();
    // No layout manages the label, so it is placed by hand: 6 pixels from the right edge and
    // centred vertically.
    connect(this, &QLineEdit::textChanged, suffix, [this, suffix] {
        suffix->move(width() - suffix->width() - 6, (height() - suffix->height()) / 2);
    });
}

// An equal text is not set again, because setText would move the caret to the end and drop the
// selection and the field's own undo history. The suffix is placed here in either case, since an
// unchanged text raises no textChanged. For an MmField this method also hides QWidget::show().
void MmField::show(double value)
{
    const QString text = formatMm(value);
    if (this->text() != text)
        setText(text);
    if (auto *suffix = findChild<QLabel *>(QStringLiteral("mmSuffix")))
        suffix->move(width() - suffix->width() - 6, (height() - suffix->height()) / 2);
}

PropertiesPanel::PropertiesPanel(EditorController *controller, QWidget *parent)
    : QWidget(parent)
    , m_controller(controller)
    , m_stack(new QStackedWidget(this))
{
    setObjectName(QStringLiteral("ozelliklerPaneli"));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(m_stack);
    m_pageForm = buildPageForm();
    m_layerForm = buildLayerForm();
    // The page form has to go in first: showsPage() recognises it by index 0.
    m_stack->addWidget(m_pageForm);
    m_stack->addWidget(m_layerForm);
    m_boxTimer = new QTimer(this);
    m_boxTimer->setSingleShot(true);
    m_boxTimer->setInterval(16);
    // By the time this fires, the selection may have moved on or the object may have been
    // replaced. The stored pointer is therefore compared with the current selection before it is
    // dereferenced.
    connect(m_boxTimer, &QTimer::timeout, this, [this] {
        if (m_shownLayer && m_controller->singleSelected() == m_shownLayer)
            syncBox(*m_shownLayer);
    });
    // Connected last, as sync() uses both forms and the timer. The direct call then fills the
    // panel without waiting for a first change.
    connect(controller, &EditorController::changed, this, &PropertiesPanel::sync);
    sync();
}

bool PropertiesPanel::showsPage() const
{
    return m_stack->currentIndex() == 0;
}

QWidget *PropertiesPanel::buildPageForm()
{
    QWidget *content = nullptr;
    QVBoxLayout *outer = nullptr;
    QScrollArea *scroll = propertiesScroll(this, &content, &outer);
    QVBoxLayout *body = nullptr;
    outer->addWidget(propertiesSection(QStringLiteral("sayfa_ayarlari"), content, &body));
    outer->addStretch(1);

    m_name = new QLineEdit(content);
    m_name->setObjectName(QStringLiteral("tasarimAdi"));
    // textEdited is raised by typing but not by setText, so syncPage() can fill the field without
    // the name coming back as an edit.
    connect(m_name, &QLineEdit::textEdited, this,
            [this](const QString &text) { m_controller->setName(text); });
    body->addWidget(labelled(QStringLiteral("tasarim_adi"), m_name, content));

    body->addWidget(propertiesLabel(QStringLiteral("sayfa_boyutu_mm"), content));
    m_pageWidth = new MmField(
        [this](double width) {
            // The controller takes both sides at once, so the other one is read from the model at
            // the moment of Enter, not from the neighbouring field, which may hold text not yet
            // submitted. On a 210 by 297 page, entering 100 here asks for 100 by 297.
            m_controller->setPageSizeMm(width, m_controller->model().pageHeightMm);
        },
        content);
    m_pageWidth->setObjectName(QStringLiteral("sayfaGenislik"));
    m_pageHeight = new MmField(
        [this](double height) {
            m_controller->setPageSizeMm(m_controller->model().pageWidthMm, height);
        },
        content);
    m_pageHeight->setObjectName(QStringLiteral("sayfaYukseklik"));
    body->addLayout(pairRow(labelled(QStringLiteral("genislik"), m_pageWidth, content),
                            labelled(QStringLiteral("yukseklik"), m_pageHeight, content)));

    body->addWidget(propertiesLabel(QStringLiteral("hizli_boyut"), content));
    auto *chips = new QGridLayout;
    chips->setSpacing(6);
    int index = 0;
    for (const PagePreset &preset : kPagePresets) {
        auto *chip = new QPushButton(QString::fromUtf8(preset.caption), content);
        chip->setObjectName(QStringLiteral("onAyar"));
        // Sets both sides in one call. The two size fields are not touched here; they follow when
        // sync() runs.
        connect(chip, &QPushButton::clicked, this,
                [this, preset] { m_controller->setPageSizeMm(preset.widthMm, preset.heightMm); });
        m_presets.append(chip);
        // Two chips to a row: index 5 ("70×37") lands in row 2, column 1, both counted from zero.
        chips->addWidget(chip, index / 2, index % 2);
        ++index;
    }
    body->addLayout(chips);

    m_background = new widget::ColorPickerField(
        Lang::txt(QStringLiteral("arka_plan_rengi")), m_controller->model().backgroundColor(),
        [this](QColor color) { m_controller->setBackgroundColor(widget::argbValue(color)); },
        content);
    body->addWidget(m_background);

    m_snap = new QCheckBox(Lang::txt(QStringLiteral("hizalama_yardimcisi")), content);
    m_snap->setObjectName(QStringLiteral("hizalamaYardimcisi"));
    // toggled is also raised when a refresh calls setChecked. By then the box agrees with the
    // controller, so the comparison keeps the refresh from being written back.
    connect(m_snap, &QCheckBox::toggled, this, [this](bool on) {
        if (on != m_controller->snapEnabled())
            m_controller->setSnapEnabled(on);
    });
    body->addWidget(m_snap);
    scroll->setWidget(content);
    return scroll;
}

QWidget *PropertiesPanel::buildLayerForm()
{
    QWidget *content = nullptr;
    QVBoxLayout *outer = nullptr;
    QScrollArea *scroll = propertiesScroll(this, &content, &outer);
    QVBoxLayout *body = nullptr;
    outer->addWidget(propertiesSection(QStringLiteral("konum_boyut"), content, &body));

    m_layerName = new QLineEdit(content);
    m_layerName->setObjectName(QStringLiteral("katmanAdi"));
    connect(m_layerName, &QLineEdit::textEdited, this, [this](const QString &text) {
        // The layer is looked up by id at the moment of use, so an edit that finds none under that
        // id is dropped.
        if (m_controller->layer(m_shownId))
            m_controller->renameLayer(m_shownId, text);
    });
    body->addWidget(labelled(QStringLiteral("katman_adi"), m_layerName, content));

    // Makes a submit callback out of a function that fills one member of LayerBounds. The lambdas
    // passed in capture nothing and so convert to a plain function pointer. Entering 12.5 in the x
    // field sends LayerBounds{.xMm = 12.5}, with the other members at their defaults.
    const auto bound = [this](LayerBounds (*make)(double)) {
        return [this, make](double value) {
            if (m_controller->layer(m_shownId))
                m_controller->updateLayerBounds(m_shownId, make(value), true);
        };
    };
    m_x = new MmField(bound([](double v) { return LayerBounds{.xMm = v}; }), content);
    m_y = new MmField(bound([](double v) { return LayerBounds{.yMm = v}; }), content);
    m_width = new MmField(bound([](double v) { return LayerBounds{.widthMm = v}; }), content);
    m_height = new MmField(bound([](double v) { return LayerBounds{.heightMm = v}; }), content);
    m_x->setObjectName(QStringLiteral("katmanX"));
    m_y->setObjectName(QStringLiteral("katmanY"));
    m_width->setObjectName(QStringLiteral("katmanGenislik"));
    m_height->setObjectName(QStringLiteral("katmanYukseklik"));
    body->addLayout(pairRow(labelled(QStringLiteral("x"), m_x, content),
                            labelled(QStringLiteral("y"), m_y, content)));
    body->addLayout(pairRow(labelled(QStringLiteral("genislik"), m_width, content),
                            labelled(QStringLiteral("yukseklik"), m_height, content)));

    m_rotation = new QSlider(Qt::Horizontal, content);
    m_rotation->setObjectName(QStringLiteral("rotasyon"));
    m_rotation->setRange(-180, 180);
    m_rotationText = new QLabel(content);
    m_rotationText->setObjectName(QStringLiteral("rotasyonDeger"));
    m_opacity = new QSlider(Qt::Horizontal, content);
    m_opacity->setObjectName(QStringLiteral("opaklik"));
    // Opacity in thousandths, since a slider holds whole numbers: 0.25 is shown as 250.
    m_opacity->setRange(0, 1000);
    auto *rotationBox = new QWidget(content);
    auto *rotationLine = new QHBoxLayout(rotationBox);
    rotationLine->setContentsMargins(0, 0, 0, 0);
    rotationLine->addWidget(m_rotation, 1);
    rotationLine->addWidget(m_rotationText);
    body->addLayout(pairRow(labelled(QStringLiteral("rotasyon_derece"), rotationBox, content),
                            labelled(QStringLiteral("opaklik"), m_opacity, content)));
    // Both signals are needed: writeSlider() leaves the commit out while the knob is held, and the
    // release supplies it.
    for (QSlider *slider : {m_rotation, m_opacity}) {
        connect(slider, &QSlider::valueChanged, this,
                [this, slider](int value) { writeSlider(slider, value); });
        connect(slider, &QSlider::sliderReleased, this, [this] { m_controller->commit(); });
    }

    QVBoxLayout *kindBody = nullptr;
    outer->addWidget(propertiesSection(QStringLiteral("tip_ozellikleri"), content, &kindBody));
    // Kept for syncLayer(), which puts the kind's editor here once a layer is shown.
    m_kindHolder = kindBody;

    auto *buttons = new QHBoxLayout;
    m_duplicate = new QPushButton(Lang::txt(QStringLiteral("cogalt")), content);
    m_duplicate->setObjectName(QStringLiteral("katmanCogalt"));
    m_delete = new QPushButton(Lang::txt(QStringLiteral("sil")), content);
    m_delete->setObjectName(QStringLiteral("katmanSil"));
    m_delete->setStyleSheet(QStringLiteral("color:%1;").arg(tmpl::getColors().error.name()));
    connect(m_duplicate, &QPushButton::clicked, this,
            [this] { m_controller->duplicateSelected(); });
    connect(m_delete, &QPushButton::clicked, this, [this] { m_controller->removeSelected(); });
    buttons->addWidget(m_duplicate, 1);
    buttons->addWidget(m_delete, 1);
    outer->addLayout(buttons);
    outer->addStretch(1);
    scroll->setWidget(content);
    return scroll;
}

// Writes the slider's value straight into the layer object, then notifies. It does nothing without
// a layer, or while a notification from the kind's editor is running. A value equal to what the
// slider would show for the stored one is not written, so a finer stored value survives: a
// rotation of 45.4 shows as 45 and is replaced only when the slider moves to another number.
void PropertiesPanel::writeSlider(QSlider *slider, int value)
{
    widget::LayerBase *layer = m_controller->layer(m_shownId);
    if (!layer || m_inKindEditor)
        return;
    if (slider == m_rotation) {
        // A stored turn beyond the slider's range (270) stays until the knob moves.
        if (std::clamp(std::round(layer->rotation), -180.0, 180.0) == value)
            return;
        layer->rotation = value;
        m_rotationText->setText(QString::number(value));
    } else {
        // The same rule in thousandths: a stored 0.3337 shows as 334 and is kept at that position,
        // while moving to 335 stores 0.335.
        if (std::round(std::clamp(layer->opacity, 0.0, 1.0) * 1000) == value)
            return;
        layer->opacity = value / 1000.0;
    }
    // A refresh run by this leaves the slider alone while it is held, because syncLayer() checks
    // isSliderDown().
    m_controller->notifyListeners();
    // A step from the keyboard or a click on the groove is finished at once.
    if (!slider->isSliderDown())
        m_controller->commit();
}

// Takes one of three routes by the kind of the last change. A view change touches just the
// snapping switch. A bounds change of the layer shown starts the timer unless it is already
// running, so steps arriving within the same 16 ms share one update. Other changes refresh the
// whole form for the current selection.
void PropertiesPanel::sync()
{
    const EditorChange &change = m_controller->lastChange();
    if (change.kind == EditorChange::Kind::View) {
        if (m_snap->isChecked() != m_controller->snapEnabled())
            m_snap->setChecked(m_controller->snapEnabled());
        return;
    }
    if (change.kind == EditorChange::Kind::Bounds) {
        if (change.layerId == m_shownId && !m_boxTimer->isActive())
            m_boxTimer->start();
        return;
    }
    // The full refresh below shows the current state itself, so a pending box update is no longer
    // needed.
    m_boxTimer->stop();
    widget::LayerBase *layer = m_controller->singleSelected();
    if (!layer) {
        // Forgetting the id and the object makes the next selection rebuild the kind's editor,
        // even when it is the same layer again.
        m_shownId.clear();
        m_shownLayer = nullptr;
        if (m_kindEditor) {
            m_kindEditor->hide();
            // If the change came from the editor's own callback, the editor's code is still on the
            // call stack, and deleting it now would destroy it under its own feet; deleteLater
            // waits for the event loop. Otherwise it goes at once and the QPointer turns null.
            m_inKindEditor ? m_kindEditor->deleteLater() : delete m_kindEditor.data();
        }
        m_stack->setCurrentWidget(m_pageForm);
        syncPage();
        return;
    }
    m_stack->setCurrentWidget(m_layerForm);
    syncLayer(*layer);
}

void PropertiesPanel::syncPage()
{
    const widget::TasarimModel &model = m_controller->model();
    if (m_name->text() != model.name)
        m_name->setText(model.name);
    m_pageWidth->show(model.pageWidthMm);
    m_pageHeight->show(model.pageHeightMm);
    if (m_background->color() != model.backgroundColor())
        m_background->setColor(model.backgroundColor());
    if (m_snap->isChecked() != m_controller->snapEnabled())
        m_snap->setChecked(m_controller->snapEnabled());
}

void PropertiesPanel::syncLayer(widget::LayerBase &layer)
{
    if (layer.id != m_shownId)
        m_layerName->setText(layer.name);
    // The id alone is not enough: the kind's editor was built on a particular object, so a new
    // object under the same id needs a new editor too.
    if (layer.id != m_shownId || &layer != m_shownLayer) {
        m_shownId = layer.id;
        m_shownLayer = &layer;
        if (m_kindEditor) {
            m_kindEditor->hide();
            m_inKindEditor ? m_kindEditor->deleteLater() : delete m_kindEditor.data();
        }
        QPointer<PropertiesPanel> self(this);
        m_kindEditor = widget::buildLayerPropertyEditor(
            layer,
            [self] {
                if (!self)
                    return;
                // Marks the time in which the editor is notifying. A refresh inside it must not
                // delete the editor directly, and writeSlider() ignores slider changes.
                self->m_inKindEditor = true;
                self->m_controller->notifyListeners();
                self->m_inKindEditor = false;
            },
            m_controller->parameters(), m_layerForm);
        // A kind without an editor of its own leaves the section with its title alone.
        if (m_kindEditor)
            m_kindHolder->addWidget(m_kindEditor);
    }
    syncBox(layer);
    // A held slider belongs to the user and is not moved. Otherwise signals are blocked, so that
    // showing a value does not count as an edit.
    if (!m_rotation->isSliderDown()) {
        const QSignalBlocker quiet(m_rotation);
        m_rotation->setValue(int(std::clamp(std::round(layer.rotation), -180.0, 180.0)));
    }
    // The text gives the stored angle without the slider's limit: at 270 the knob stands at 180
    // while the label reads 270.
    m_rotationText->setText(QString::number(qint64(std::round(layer.rotation))));
    if (!m_opacity->isSliderDown()) {
        const QSignalBlocker quiet(m_opacity);
        m_opacity->setValue(int(std::round(std::clamp(layer.opacity, 0.0, 1.0) * 1000)));
    }
}

void PropertiesPanel::syncBox(const widget::LayerBase &layer)
{
    m_x->show(layer.xMm);
    m_y->show(layer.yMm);
    m_width->show(layer.widthMm);
    m_height->show(layer.heightMm);
}

} // namespace brinvale::tasarim
