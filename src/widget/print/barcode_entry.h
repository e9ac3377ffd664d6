#pragma once

// The barcode library (zint) lives in a library of its own that the program loads when a
// barcode is first drawn (core::pluginTable), so that a start maps none of it. The barcode
// layer (layers/barcode_layer.cpp) is its only user.

#include <QByteArray>
#include <QList>
#include <QRectF>
#include <QString>

namespace widget {

inline constexpr char kBarcodeLibrary[] = "barcode";

//! The library's answer in Qt's types.
struct BarcodeEntry
{
    //! Encodes `bytes` in symbology `kind` (the index of widget::BarcodeKind: Code 128, Code 39,
    //! EAN-13, EAN-8, UPC-A, ITF). True with the bars in `bars` (units of `size`) and the
    //! human-readable text in `text`; false with the library's description in `error`.
    bool (*encode)(int kind, const QByteArray &bytes, QList<QRectF> *bars, QSizeF *size,
                   QString *text, QString *error);
};

} // namespace widget
