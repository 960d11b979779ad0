#include "stm32Devices.h"

namespace
{
const Stm32Device devices[] = {
    {0x412, "STM32F10xxx low-density", 32},
    {0x410, "STM32F10xxx medium-density", 128},
    {0x414, "STM32F10xxx high-density", 512},
    {0x430, "STM32F10xxx XL-density", 1024},
    {0x418, "STM32F105xx/107xx connectivity line", 256},
    {0x420, "STM32F100xx medium-density value line", 128},
    {0x428, "STM32F100xx high-density value line", 512},
    {0x444, "STM32F03xx4/6", 32},
    {0x445, "STM32F04xxx", 32},
    {0x440, "STM32F05xxx/F030x8", 64},
    {0x448, "STM32F07xxx", 128},
    {0x442, "STM32F09xxx", 256},
    {0x411, "STM32F2xxxx", 1024},
    {0x422, "STM32F302xB/C, F303xB/C, F358xx", 256},
    {0x432, "STM32F373xx/378xx", 256},
    {0x438, "STM32F303x4/6/8, F334xx, F328xx", 64},
    {0x439, "STM32F301xx/302x4/6/8, F318xx", 64},
    {0x446, "STM32F302xD/E, F303xD/E, F398xx", 512},
    {0x413, "STM32F40xxx/41xxx", 1024},
    {0x419, "STM32F42xxx/43xxx", 2048},
    {0x423, "STM32F401xB/C", 256},
    {0x433, "STM32F401xD/E", 512},
    {0x431, "STM32F411xx", 512},
    {0x458, "STM32F410xx", 128},
    {0x441, "STM32F412xx", 1024},
    {0x421, "STM32F446xx", 512},
    {0x434, "STM32F469xx/479xx", 2048},
    {0x466, "STM32G03xxx/04xxx", 64},
    {0x460, "STM32G07xxx/08xxx", 128},
    {0x468, "STM32G431xx/441xx", 128},
    {0x469, "STM32G47xxx/48xxx", 512},
    {0x417, "STM32L05xxx/06xxx", 64},
    {0x435, "STM32L43xxx/44xxx", 256},
    {0x415, "STM32L47xxx/48xxx", 1024},
};
} // namespace

const Stm32Device *stm32Device(int productId)
{
  for (const Stm32Device &device : devices) {
    if (device.productId == productId)
      return &device;
  }
  return nullptr;
}
