/*
 * A QLabel that emits clicked only when a left press on it is followed by a left release still
 * inside its rectangle; pressed_ carries the press from one mouse handler to the other.
 */
#pragma once
// A label that reports clicks: web-address labels and picture slots.
#include <QLabel>
#include <QMouseEvent>

namespace ks {

class Click_Label : public QLabel {
    Q_OBJECT
public:
    explicit Click_Label(QWidget* parent = nullptr) : QLabel(parent) {}
    explicit Click_Label(const QString& text, QWidget* parent = nullptr) : QLabel(text, parent) {}

signals:
    void clicked();

protected:
    void mousePressEvent(QMouseEvent* e) override {
        if (e->button() == Qt::LeftButton) pressed_ = true;
        QLabel::mousePressEvent(e);
    }
    void mouseReleaseEvent(QMouseEvent* e) override {
        const bool was = pressed_;
        pressed_ = false;
        QLabel::mouseReleaseEvent(e);
        // A release outside the label, or one with no earlier left press on it, emits nothing.
        if (was && e->button() == Qt::LeftButton && rect().contains(e->position().toPoint())) emit clicked();
    }

private:
    bool pressed_ = false;
};

}  // namespace ks
