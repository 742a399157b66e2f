# Does not link: calls a function that nobody defines.
	.text
	.globl	_main
_main:
	call	_nowhere
	ret
