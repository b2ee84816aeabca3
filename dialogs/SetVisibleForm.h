#pragma once
// The visibility dialog: one check box per kind of map object that the map view can show.

#include <QDialog>
#include <array>
#include <cstdint>

class QCheckBox;

class TSetVisibleForm : public QDialog {
  Q_OBJECT
public:
  explicit TSetVisibleForm(QWidget* parent = nullptr);
  // Sets each box from the kind bits of `mask`.
  void SetMask(int32_t mask);
  // The sum of the bits of the checked boxes.
  int32_t Mask() const;

  static constexpr int BoxCount = 10;

private:
  std::array<QCheckBox*, BoxCount> boxes_{};
};
