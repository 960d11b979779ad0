// The STM32 controllers by the product ID their system bootloader reports (Get ID), as the
// published bootloader note (AN2606) lists them, with the largest flash of each line: an image
// larger than that cannot fit whichever part of the line is fitted.
#pragma once

#include <QString>

struct Stm32Device {
  int productId = 0;
  const char *line = "";
  int flashKiB = 0;
};

// The controller line with `productId`, or nullptr for an ID the table does not hold.
const Stm32Device *stm32Device(int productId);
