#pragma once

#include <QComboBox>

namespace widget {

//! A drop-down whose entries start with a flag, then optionally a space and a text (the language
//! lists). Colour-emoji flags are large bitmaps that the font decodes the first time a flag is
//! measured or drawn, so this box measures only the flag it shows: its size is a plain combo
//! box's for the same entries, measured with the current flag in front of every entry's text
//! (the flags share one size). Its list measures its rows the same way, and not at all while it
//! has never been opened. The current flag is decoded at the first paint, the others when the
//! list opens.
class FlagComboBox : public QComboBox
{
    Q_OBJECT
public:
    explicit FlagComboBox(QWidget *parent = nullptr);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    void showPopup() override;
    //! Whether the list has been opened: its rows are measured with their flags from then on.
    bool listOpened() const { return m_listOpened; }

protected:
    void changeEvent(QEvent *event) override;

private:
    mutable QSize m_hint;
    mutable QString m_hintKey;
    bool m_listOpened = false;
};

} // namespace widget
