# Calls abort().
	.text
	.globl	_main
_main:
	call	_abort
