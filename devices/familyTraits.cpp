#include "familyTraits.h"

#include "common/textSlots.h"

namespace
{
using C = Condition;
namespace M = OperatingMode;

constexpr FamilyTraits vkTraits = {
    TextFamily::Vk,
    {C::MainsPresent,
     C::BufferOperation,
     C::IpcShutdown,
     C::BufferNotPossible,
     C::StorageVeryLow,
     C::ChargeBelow85,
     C::ExchangeStorage,
     C::OutputOff,
     C::Fuse,
     C::Hiccup,
     C::OutputCurrentHigh,
     C::ChargerControl,
     C::SystemError,
     C::Safety,
     C::DeepDischarge,
     C::None,
     C::None,
     C::None,
     C::Shutdown,
     C::IpcIdle,
     C::None,
     C::None},
    {{1, M::Buffer},
     {2, M::IpcShutdown},
     {8, M::Fuse},
     {9, M::Hiccup},
     {13, M::SafetyOrInputFailure},
     {18, M::Shutdown},
     {19, M::IpcIdle}},
    7,
    {0, -1, TextSlot::mainsOperation, TextSlot::bufferOperation, TextSlot::shutdown, TextSlot::ipcShutdown,
     TextSlot::ipcIdle, TextSlot::safetyMode, 0, 0, TextSlot::overload, TextSlot::overload, 0},
    // Row 13 is labelled "System error" and row 14 "Safety mode", as on the other battery families.
    {{C::None, 2},
     {C::None, 3},
     {C::IpcShutdown},
     {C::BufferNotPossible},
     {C::StorageVeryLow},
     {C::ChargeBelow85},
     {C::ExchangeStorage},
     {C::OutputOff},
     {C::None, 10},
     {C::None, 11},
     {C::OutputCurrentHigh},
     {C::ChargerControl},
     {C::SystemError},
     {C::None, 7}},
    false,
};

constexpr FamilyTraits vtTraits = {
    TextFamily::VtVkl,
    {C::MainsPresent,
     C::BufferOperation,
     C::IpcShutdown,
     C::BufferNotPossible,
     C::StorageVeryLow,
     C::ChargeBelow85,
     C::ExchangeStorage,
     C::OutputOff,
     C::Fuse,
     C::Hiccup,
     C::OverCurrent,
     C::ChargerControl,
     C::SystemError,
     C::Safety,
     C::ExclusiveCharging,
     C::None,
     C::InputFailure,
     C::DeepDischarge,
     C::Shutdown,
     C::IpcIdle,
     C::None,
     C::None},
    // IPC shutdown is applied last.
    {{1, M::Buffer},
     {8, M::Fuse},
     {9, M::Hiccup},
     {13, M::SafetyOrInputFailure},
     {14, M::ExclusiveCharging},
     {18, M::Shutdown},
     {19, M::IpcIdle},
     {2, M::IpcShutdown}},
    8,
    {0, -1, TextSlot::mainsOperation, TextSlot::bufferOperation, TextSlot::shutdown, TextSlot::ipcShutdown,
     TextSlot::ipcIdle, TextSlot::safetyMode, 0, 0, TextSlot::fuseOperation, TextSlot::hiccupOperation,
     TextSlot::exclusiveChargingMode},
    {{C::None, 2},
     {C::None, 3},
     {C::IpcShutdown},
     {C::BufferNotPossible},
     {C::StorageVeryLow},
     {C::ChargeBelow85},
     {C::ExchangeStorage},
     {C::OutputOff},
     {C::None, 10},
     {C::None, 11},
     {C::OverCurrent},
     {C::ChargerControl},
     {C::SystemError},
     {C::None, 7}},
    true,
};

constexpr FamilyTraits vsTraits = {
    TextFamily::Vs,
    {C::MainsPresent,
     C::IpcShutdown,
     C::BufferOperation,
     C::InputVoltageFailure,
     C::BufferNotPossible,
     C::OutputOff,
     C::StorageVeryLow,
     C::ChargeBelow85,
     C::Fuse,
     C::Hiccup,
     C::LifetimeWarning,
     C::ConstantCurrent,
     C::ChargeMonitoring,
     C::None,
     C::None,
     C::None,
     C::None,
     C::None,
     C::None,
     C::IpcIdle,
     C::IpcDelay,
     C::DeviceFlag},
    {{2, M::Buffer}, {3, M::SafetyOrInputFailure}, {8, M::Fuse}, {9, M::Hiccup}, {19, M::IpcIdle}},
    5,
    {0, -1, TextSlot::mainsOperation, TextSlot::bufferOperation, TextSlot::shutdown, TextSlot::ipcShutdown,
     TextSlot::ipcIdle, TextSlot::inputVoltageFailure, 0, 0, TextSlot::fuseOperation,
     TextSlot::hiccupOperation, 0},
    {{C::None, 2},
     {C::IpcShutdown},
     {C::None, 3},
     {C::InputVoltageFailure},
     {C::BufferNotPossible},
     {C::OutputOff},
     {C::StorageVeryLow},
     {C::ChargeBelow85},
     {C::None, 10},
     {C::None, 11},
     {C::LifetimeWarning},
     {C::ConstantCurrent},
     {C::ChargeMonitoring},
     {C::None, 0}},
    false,
};
} // namespace

const FamilyTraits *traitsOf(DeviceFamily family)
{
  switch (family) {
  case DeviceFamily::Vk5A:
  case DeviceFamily::Vk10A:
    return &vkTraits;
  case DeviceFamily::Vt24V:
  case DeviceFamily::Vt12V:
  case DeviceFamily::Vkl10A:
  case DeviceFamily::Vkl20A:
    return &vtTraits;
  case DeviceFamily::Vs:
  case DeviceFamily::Vs5000:
    return &vsTraits;
  case DeviceFamily::None:
    break;
  }
  return nullptr;
}
