#pragma once

// The colour field of the design editor's property panels and its dialog: a swatch, a
// hexadecimal input and a pipette button; the dialog edits the colour on a saturation/value
// pad, a hue strip, a hex input, red/green/blue sliders and ten quick colours. Neither keeps
// design data: the owner stores what the change callback reports and sets the colour back.

#include <QColor>
#include <QDialog>
#include <QWidget>
#include <functional>
#include <optional>

class QLineEdit;
class QSlider;
class QAbstractButton;
class QLabel;

namespace widget {

//! The six upper-case hexadecimal digits of red, green and blue, no "#" and no alpha.
QString colorHexFor(const QColor &color);
//! An opaque colour of "#abc", "abc", "AABBCC" or "#aabbcc" (blanks around ignored); none for
//! any other length or a non-hexadecimal text.
std::optional<QColor> parseColorHex(const QString &text);

class ColorPickerDialog;

class ColorPickerField : public QWidget
{
    Q_OBJECT
public:
    //! `label` is already translated.
    ColorPickerField(const QString &label, const QColor &color,
                     std::function<void(QColor)> onChanged, QWidget *parent = nullptr);

    QColor color() const { return m_color; }
    //! Shows `color`; the hex text is replaced unless it already spells it (in any case), or,
    //! while it is being typed in, reads as it.
    void setColor(const QColor &color);

    QLineEdit *hexInput() const { return m_hex; }
    QAbstractButton *swatch() const { return m_swatch; }
    QAbstractButton *pipette() const { return m_pipette; }
    //! Opens the dialog (what the swatch and the pipette do) and returns it.
    ColorPickerDialog *openDialog();

private:
    void onHexChanged(const QString &text);

    QColor m_color;
    std::function<void(QColor)> m_onChanged;
    QAbstractButton *m_swatch = nullptr;
    QLineEdit *m_hex = nullptr;
    QAbstractButton *m_pipette = nullptr;
};

class ColorPickerDialog : public QDialog
{
    Q_OBJECT
public:
    struct HsvColor
    {
        qreal alpha = 1;
        qreal hue = 0;
        qreal saturation = 0;
        qreal value = 0;
    };

    //! The quick colours, in order.
    static const QList<QColor> &quickColors();

    ColorPickerDialog(const QColor &initial, QWidget *parent = nullptr);

    //! Opens the dialog modal over `parent`; `done` receives the chosen colour on "tamam", or
    //! none when it is closed any other way. The dialog deletes itself when closed.
    static ColorPickerDialog *pick(QWidget *parent, const QColor &initial,
                                   std::function<void(std::optional<QColor>)> done);

    HsvColor hsv() const { return m_hsv; }
    //! The colour being edited.
    QColor color() const;
    void setHsv(const HsvColor &hsv);
    //! Takes `color` keeping the current alpha; the hex text is rewritten unless `fromHex`.
    void setColor(const QColor &color, bool fromHex = false);

    QWidget *pad() const { return m_pad; }
    QWidget *hueStrip() const { return m_hue; }
    QLineEdit *hexInput() const { return m_hex; }
    QSlider *channelSlider(int channel) const { return m_channels[channel]; }
    QAbstractButton *quickColor(int index) const { return m_quick.at(index); }
    //! The quick colour framed as the current one, or -1.
    int framedQuickColor() const;
    QAbstractButton *okButton() const { return m_ok; }
    QAbstractButton *cancelButton() const { return m_cancel; }

private:
    void refresh();

    HsvColor m_hsv;
    QWidget *m_pad = nullptr;
    QWidget *m_hue = nullptr;
    QWidget *m_preview = nullptr;
    QLineEdit *m_hex = nullptr;
    QSlider *m_channels[3] = {};
    QLabel *m_channelValues[3] = {};
    QList<QAbstractButton *> m_quick;
    QAbstractButton *m_ok = nullptr;
    QAbstractButton *m_cancel = nullptr;
};

} // namespace widget
