// Carries a shared precompiled header; intentionally empty.
