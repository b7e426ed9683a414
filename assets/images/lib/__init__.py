"""Shared style and SVG helpers for every image generator of the game."""
