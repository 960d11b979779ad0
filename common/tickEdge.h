// A condition as it stood at the previous tick, for the steps that act when it changes.
#pragma once

class TickEdge
{
public:
  // Takes this tick's value: true when it differs from the previous tick's.
  bool changed(bool now)
  {
    const bool was = previous;
    previous = now;
    return was != now;
  }
  // Takes this tick's value: true on the tick it becomes true.
  bool began(bool now) { return changed(now) && now; }
  // Takes this tick's value: true on the tick it becomes false.
  bool ended(bool now) { return changed(now) && !now; }

private:
  bool previous = false;
};
