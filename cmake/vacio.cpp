// Placeholder unit for a library whose folders hold no unit yet.
