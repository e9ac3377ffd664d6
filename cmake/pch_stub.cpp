// Carries the shared precompiled header; intentionally empty.
