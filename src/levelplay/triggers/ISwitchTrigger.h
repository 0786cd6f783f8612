#pragma once
// A goal that is also a switch: the rope and the hand keep it switched on while touching.
// Implemented by the switch trigger component; found on an object by GetComponent.

class ISwitchTrigger {
  public:
    virtual ~ISwitchTrigger() = default;
    /// Switches on (`isSet`) or off; `isKeep` holds it on while the rope still touches it.
    virtual void SetSwitchTrigger(bool isSet, bool isKeep) = 0;
};
