# The sizes the icon is rendered at from kmscale.svg: the fixed sizes of the hicolor theme's
# folders. The icon theme, the program's windows and the tests of both take them from here.
set(kmscale_icon_sizes 16 32 48 64 128 256)
