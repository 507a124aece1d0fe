// Field geometry: the wrapping 1000 x 1000 field, headings, bearings, distances and turns.
#pragma once

struct Entity;

constexpr float kFieldSize = 1000.0f;  // the field wraps at both edges of both axes
constexpr float kFieldHalf = 500.0f;   // an axis difference above this uses the other copy
constexpr float kFullTurn = 360.0f;    // degrees
constexpr float kHalfTurn = 180.0f;

// Headings are degrees, 0 up (z decreasing), 90 left (x decreasing), 180 down, 270 right.
// Positions are field units; these operations do not wrap positions.

// x - sin(heading) x d.
float MoveX(float x, float heading, float d);
// z - cos(heading) x d.
float MoveZ(float z, float heading, float d);

// One wrap of a coordinate into [0, 1000): below 0 gets +1000, 1000 or more gets -1000.
float WrapFieldCoordinate(float value);

// The copy of field coordinate `value` nearest to `toward`: an axis difference above 500 (not
// equal) moves it one field length toward `toward`; otherwise `value` itself.
float NearestWrappedCopy(float value, float toward);

// Heading from point 1 toward the nearest wrapped copy of point 2, in [0, 360).
// Inputs are expected in [0, 1000).
float BearingTo(float x1, float z1, float x2, float z2);

// Distance to the nearest wrapped copy; inputs are expected in [0, 1000).
float WrappedDistance(float x1, float z1, float x2, float z2);

// WrappedDistance from the entity to the player (slot 0, active or not), truncated toward
// zero: the form every range test against a whole number of field units uses.
int TruncatedDistanceToPlayer(const Entity& e);

// Turns `current` toward `target` by at most `maxStep`, the shorter way (an exact half turn
// decreases the angle). `diff`, when not null, receives the signed turn still to make before
// this step (negative = decreasing); equal inputs return at once and leave `diff` alone.
// Inputs are expected in (-360, 360).
float TurnToward(float current, float target, float maxStep, float* diff);

// Returns `angle` unchanged: the seam between a behaviour's aiming and its turn limit.
float PassAngle(int slot, float angle);

// Turns the offset (x, z), given for heading 0, to `heading` about the origin; both outputs
// come from the original x and z.
void RotateVector(float* x, float* z, float heading);

// True when b lies within `tolerance` degrees of a, either side of the 0/360 seam.
bool IsAngleWithin(float a, float b, float tolerance);

// Sets the object's animation rate to `speedPercent` corrected to 60 frames per second;
// below 30 measured frames per second the rate is left as it is.
void SetAnimationSpeed(int object, float speedPercent);

// base to the power exponent in integers; a negative exponent gives 1 / result (integer
// division), and 0 for base 0. Results beyond the int range keep their low 32 bits.
int IntPower(int base, int exponent);
// IntPower as a float.
float PowerOf(int base, int exponent);
