#pragma once

#include <QColor>
#include <QDialog>
#include <QPointer>
#include <QWidget>
#include <functional>
#include <optional>

class QAbstractButton;
class QSlider;

namespace widget {

namespace detail {
class SColorPickerDialog;
}

//! The form field with which a settings page chooses one colour, kept by the page as
//! "#rrggbb"; the field holds no state and opens a small picker dialog on a tap.
class SColorPicker : public QWidget
{
    Q_OBJECT
public:
    //! `label` is already translated; `value` is the colour text, empty for none.
    SColorPicker(const QString &label, const std::optional<QString> &value,
                 std::function<void(QString)> onChanged, std::function<void()> onCleared,
                 QWidget *parent = nullptr);

    //! The colour of a hexadecimal text: "#" removed, six digits made opaque, other lengths
    //! read as written; none for an empty or unreadable text.
    static std::optional<QColor> parseHex(const std::optional<QString> &text);
    //! Black at 87 % on light colours (relative luminance above 0.35), white otherwise.
    static QColor foregroundFor(const QColor &color);
    //! "#" and the six lower-case hexadecimal digits of red, green and blue.
    static QString toHex(const QColor &color);

    //! The colour shown now, or none.
    std::optional<QColor> color() const { return m_color; }
    //! The text shown in the field.
    QString shownText() const;
    //! Opens the picker (what a tap does) and returns it; it deletes itself when closed.
    detail::SColorPickerDialog *openDialog();
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    QString m_label;
    std::optional<QColor> m_color;
    std::function<void(QString)> m_onChanged;
    std::function<void()> m_onCleared;
};

namespace detail {

//! The picker of `SColorPicker`: hue swatches, saturation and brightness sliders, or plain
//! white or black.
class SColorPickerDialog : public QDialog
{
    Q_OBJECT
public:
    enum class Fixed { None, White, Black };
    //! The hues of the swatch row, in degrees.
    static const QList<int> &swatchHues();

    SColorPickerDialog(QWidget *parent, const QString &label, const std::optional<QColor> &initial,
                       std::function<void(QString)> onChanged, std::function<void()> onCleared);

    Fixed fixed() const { return m_fixed; }
    qreal hue() const { return m_hue; }
    qreal saturation() const { return m_saturation; }
    qreal brightness() const { return m_brightness; }
    //! The colour the dialog would save now.
    QColor currentColor() const;
    //! The hue of the marked swatch, or none.
    std::optional<int> markedSwatch() const;

    QAbstractButton *whiteChip() const { return m_white; }
    QAbstractButton *blackChip() const { return m_black; }
    QAbstractButton *swatch(int hue) const;
    QSlider *saturationSlider() const { return m_saturationSlider; }
    QSlider *brightnessSlider() const { return m_brightnessSlider; }
    QAbstractButton *saveButton() const { return m_save; }
    QAbstractButton *defaultButton() const { return m_default; }
    QWidget *preview() const { return m_preview; }

private:
    void toggleFixed(Fixed choice);
    void refresh();

    QString m_label;
    Fixed m_fixed = Fixed::None;
    qreal m_hue = 200;
    qreal m_saturation = 0.7;
    qreal m_brightness = 0.8;
    std::function<void(QString)> m_onChanged;
    std::function<void()> m_onCleared;
    QWidget *m_preview = nullptr;
    QAbstractButton *m_white = nullptr;
    QAbstractButton *m_black = nullptr;
    QList<QAbstractButton *> m_swatches;
    QSlider *m_saturationSlider = nullptr;
    QSlider *m_brightnessSlider = nullptr;
    QAbstractButton *m_save = nullptr;
    QAbstractButton *m_default = nullptr;
};

} // namespace detail
} // namespace widget
